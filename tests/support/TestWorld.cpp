/*
 * Builds a world for tests by installing the engine modules into it during construction.
 */
#include "support/TestWorld.h"

#include <string>

TestWorld::TestWorld(const Engine::ModuleOptions& options) {
    std::string error;
    Engine::InstallEngineModules(*this, options, error);
}

Engine::ModuleOptions TestWorld::WithoutNavigation() {
    Engine::ModuleOptions options;
    options.navigation = false;
    return options;
}
