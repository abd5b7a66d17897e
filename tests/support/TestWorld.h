#pragma once

#include "core/World.h"
#include "platform/EngineModules.h"

/// A fresh world with the headless engine modules the game runs with (no sound device, no picture), made the same
/// way the game makes its own. Navigation is left out unless asked for: it reads the project's layers, which a test
/// on its own small asset folder does not have. Tests that need fewer modules build an Engine::World and install
/// them.
class TestWorld : public Engine::World {
public:
    TestWorld() : TestWorld(WithoutNavigation()) {}
    explicit TestWorld(const Engine::ModuleOptions& options);

private:
    static Engine::ModuleOptions WithoutNavigation();
};
