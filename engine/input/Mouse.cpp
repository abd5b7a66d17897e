/*
 * Holds the mouse's position, movement, scroll and three button flags, and maps control names onto
 * them. Position and buttons are set through Write and last until changed; delta and scroll are
 * summed through Accumulate and cleared by BeginFrame, which must therefore run before a frame's
 * movement is applied.
 */
#include "input/Mouse.h"

#include <optional>

namespace Engine {

namespace {
constexpr std::string_view BUTTON_SUFFIX = "Button";
constexpr std::string_view PRESS = "press";
} // namespace

Mouse::Mouse() : InputDevice({"Mouse", "Pointer"}) {}

const std::vector<std::string>& Mouse::ControlNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const char* vector : {"position", "delta", "scroll"})
            for (std::string& name : WithParts(vector))
                list.push_back(std::move(name));
        for (const NamedValue<MouseButton>& button : MouseButtonNames().entries())
            list.push_back(std::string(button.name) + std::string(BUTTON_SUFFIX));
        list.emplace_back(PRESS);
        return list;
    }();
    return names;
}

// Never null, because IsPressed dereferences the result unchecked; a value other than Right or
// Middle falls to the left button.
const bool* Mouse::ButtonState(MouseButton button) const {
    switch (button) {
    case MouseButton::Right:
        return &_right;
    case MouseButton::Middle:
        return &_middle;
    default:
        return &_left;
    }
}

// "press" and "leftButton" share one flag, so writing either changes both. Otherwise the suffix is
// required and cut off before the lookup: "rightButton" is looked up as "right", while a bare
// "right" gives null.
const bool* Mouse::Button(std::string_view control) const {
    if (control == PRESS)
        return &_left;
    if (!control.ends_with(BUTTON_SUFFIX))
        return nullptr;
    control.remove_suffix(BUTTON_SUFFIX.size());
    const std::optional<MouseButton> button = MouseButtonNames().Find(control);
    return button ? ButtonState(*button) : nullptr;
}

bool Mouse::ReadOwn(std::string_view control, InputValue& out) const {
    if (control == "position")
        out = InputValue::FromVector2(_position);
    else if (control == "delta")
        out = InputValue::FromVector2(_delta);
    else if (control == "scroll")
        out = InputValue::FromVector2(_scroll);
    else if (const bool* button = Button(control))
        out = InputValue::FromButton(*button);
    else
        return false;
    return true;
}

// Refuses "delta" and "scroll", which go through Accumulate. A button counts as pressed from
// PRESS_POINT on, so 0.5 presses it and 0.4 releases it.
bool Mouse::Write(std::string_view control, const InputValue& value) {
    if (control == "position") {
        _position = value.raw();
        return true;
    }
    bool* button = Button(control);
    if (!button)
        return false;
    *button = value.isPressed();
    return true;
}

// Several events in a frame add up: deltas (3, 0) and (2, -1) read as (5, -1).
bool Mouse::Accumulate(std::string_view control, glm::vec2 amount) {
    if (control == "delta")
        _delta += amount;
    else if (control == "scroll")
        _scroll += amount;
    else
        return false;
    return true;
}

void Mouse::BeginFrame() {
    _delta = glm::vec2(0.0f);
    _scroll = glm::vec2(0.0f);
}

// Unlike BeginFrame, also forgets the position and releases held buttons.
void Mouse::Reset() {
    _position = _delta = _scroll = glm::vec2(0.0f);
    _left = _right = _middle = false;
}

} // namespace Engine
