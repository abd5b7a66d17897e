#pragma once

#include "input/NameTable.h"

#include <cstdint>

namespace Engine {

enum class GamepadStick : std::uint8_t { Left, Right };

/// "left", "right"; the gamepad's controls are these names with "Stick" ("leftStick").
const NameTable<GamepadStick>& GamepadStickNames();

} // namespace Engine
