/*
 * Holds the one table that pairs each gamepad button with its control name and hands it out by
 * reference through a single accessor.
 */
#include "input/GamepadButton.h"

#include <array>

namespace Engine {

namespace {
// The order is not that of the enum values: North is 3 yet comes first, and no button has the
// value 5, so an entry's position does not give its button's value.
constexpr std::array<NamedValue<GamepadButton>, 14> GAMEPAD_BUTTONS = {{
    {GamepadButton::North, "buttonNorth"},
    {GamepadButton::South, "buttonSouth"},
    {GamepadButton::East, "buttonEast"},
    {GamepadButton::West, "buttonWest"},
    {GamepadButton::Start, "start"},
    {GamepadButton::Select, "select"},
    {GamepadButton::LeftShoulder, "leftShoulder"},
    {GamepadButton::RightShoulder, "rightShoulder"},
    {GamepadButton::LeftStickPress, "leftStickPress"},
    {GamepadButton::RightStickPress, "rightStickPress"},
    {GamepadButton::DpadUp, "dpad/up"},
    {GamepadButton::DpadDown, "dpad/down"},
    {GamepadButton::DpadLeft, "dpad/left"},
    {GamepadButton::DpadRight, "dpad/right"},
}};
constexpr NameTable<GamepadButton> GAMEPAD_BUTTON_TABLE{GAMEPAD_BUTTONS};
} // namespace

const NameTable<GamepadButton>& GamepadButtonNames() {
    return GAMEPAD_BUTTON_TABLE;
}

} // namespace Engine
