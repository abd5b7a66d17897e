/*
 * Pairs each button with its name in one constant table; lookups scan it, so row order need not
 * follow the enum.
 */
#include "input/MouseButton.h"

#include <array>

namespace Engine {

namespace {
constexpr std::array<NamedValue<MouseButton>, 3> BUTTONS = {{
    {MouseButton::Left, "left"},
    {MouseButton::Right, "right"},
    {MouseButton::Middle, "middle"},
}};
constexpr NameTable<MouseButton> TABLE{BUTTONS};
} // namespace

const NameTable<MouseButton>& MouseButtonNames() {
    return TABLE;
}

} // namespace Engine
