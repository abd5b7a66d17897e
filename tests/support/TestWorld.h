#pragma once

#include "core/World.h"

/// A fresh world with every headless engine module the game runs with (no sound device, no picture), made the
/// same way the game makes its own. Tests that need fewer modules build an Engine::World and install them.
class TestWorld : public Engine::World {
public:
    TestWorld();
};
