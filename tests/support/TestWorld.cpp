#include "support/TestWorld.h"

#include "platform/EngineModules.h"

#include <string>

TestWorld::TestWorld() {
    std::string error;
    Engine::InstallEngineModules(*this, Engine::ModuleOptions{}, error);
}
