#pragma once

#include "input/NameTable.h"

#include <cstdint>

namespace Engine {

/// A gamepad button by its place on the pad (south is the bottom face button). The values are SDL's game
/// controller buttons.
enum class GamepadButton : std::uint8_t {
    South = 0,
    East = 1,
    West = 2,
    North = 3,
    Select = 4,
    Start = 6,
    LeftStickPress = 7,
    RightStickPress = 8,
    LeftShoulder = 9,
    RightShoulder = 10,
    DpadUp = 11,
    DpadDown = 12,
    DpadLeft = 13,
    DpadRight = 14,
};

/// The buttons' names: the gamepad's control names ("buttonSouth", "start", "dpad/up").
const NameTable<GamepadButton>& GamepadButtonNames();

} // namespace Engine
