/*
 * Pairs the two gamepad sticks with their names in a constant table, shared by reference through
 * one accessor.
 */
#include "input/GamepadStick.h"

#include <array>

namespace Engine {

namespace {
constexpr std::array<NamedValue<GamepadStick>, 2> GAMEPAD_STICKS = {{
    {GamepadStick::Left, "left"},
    {GamepadStick::Right, "right"},
}};
constexpr NameTable<GamepadStick> GAMEPAD_STICK_TABLE{GAMEPAD_STICKS};
} // namespace

const NameTable<GamepadStick>& GamepadStickNames() {
    return GAMEPAD_STICK_TABLE;
}

} // namespace Engine
