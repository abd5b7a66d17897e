/*
 * Keeps the stick names in one compile-time table, handed out by reference so that callers share
 * it.
 */
#include "input/GamepadStick.h"

#include <array>

namespace Engine {

namespace {
constexpr std::array<NamedValue<GamepadStick>, 2> STICKS = {{
    {GamepadStick::Left, "left"},
    {GamepadStick::Right, "right"},
}};
constexpr NameTable<GamepadStick> TABLE{STICKS};
} // namespace

const NameTable<GamepadStick>& GamepadStickNames() {
    return TABLE;
}

} // namespace Engine
