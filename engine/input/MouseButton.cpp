/*
 * Serves one constant table of mouse button names.
 */
#include "input/MouseButton.h"

#include <array>

namespace Engine {

namespace {
constexpr std::array<NamedValue<MouseButton>, 3> MOUSE_BUTTONS = {{
    {MouseButton::Left, "left"},
    {MouseButton::Right, "right"},
    {MouseButton::Middle, "middle"},
}};
// The table keeps only a span, so the array must live as long as it does.
constexpr NameTable<MouseButton> MOUSE_BUTTON_TABLE{MOUSE_BUTTONS};
} // namespace

const NameTable<MouseButton>& MouseButtonNames() {
    return MOUSE_BUTTON_TABLE;
}

} // namespace Engine
