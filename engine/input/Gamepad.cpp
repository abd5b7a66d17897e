/*
 * Holds the state of one gamepad as two sticks, two triggers and a pressed flag per button, read
 * and written by control name. ReadOwn and Write resolve a name in the same order: stick, d-pad,
 * triggers, then the button table. The d-pad has no state of its own: reading it combines four
 * button flags and writing it sets them.
 */
#include "input/Gamepad.h"

#include <algorithm>
#include <optional>

namespace Engine {

namespace {

constexpr std::string_view STICK_SUFFIX = "Stick";

// Clamps each axis separately, so a full diagonal of (1, 1) is kept as it is, not shortened to
// length 1.
glm::vec2 ClampStick(glm::vec2 value) {
    return glm::clamp(value, glm::vec2(-1.0f), glm::vec2(1.0f));
}

// Sizes the flags by the largest button value, not by the number of names, so gaps and repeated
// values do no harm: values 0, 1 and 5 give 6 slots.
std::size_t ButtonSlotCount() {
    std::size_t count = 0;
    for (const NamedValue<GamepadButton>& entry : GamepadButtonNames().entries())
        count = std::max(count, static_cast<std::size_t>(entry.value) + 1);
    return count;
}

// Strips the suffix and looks up the rest: "leftStick" searches the stick names for "left". The
// match is case-sensitive and the suffix must come last, so a longer name that merely contains it
// falls through to the other controls.
std::optional<GamepadStick> StickOf(std::string_view control) {
    if (!control.ends_with(STICK_SUFFIX))
        return std::nullopt;
    control.remove_suffix(STICK_SUFFIX.size());
    return GamepadStickNames().Find(control);
}

} // namespace

Gamepad::Gamepad() : InputDevice({"Gamepad"}), _buttons(ButtonSlotCount(), false) {}

// Built once, on the first call. Buttons are added after the d-pad names and skipped when already
// listed, so no button name appears twice.
const std::vector<std::string>& Gamepad::ControlNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const NamedValue<GamepadStick>& stick : GamepadStickNames().entries())
            for (std::string& name : WithParts(std::string(stick.name) + std::string(STICK_SUFFIX)))
                list.push_back(std::move(name));
        for (std::string& name : WithParts("dpad"))
            list.push_back(std::move(name));
        for (const NamedValue<GamepadButton>& button : GamepadButtonNames().entries())
            if (std::find(list.begin(), list.end(), button.name) == list.end())
                list.emplace_back(button.name);
        list.emplace_back("leftTrigger");
        list.emplace_back("rightTrigger");
        return list;
    }();
    return names;
}

// Opposite buttons cancel out: left and right together give x = 0. Up and right together give (1,
// 1), which is not normalized.
glm::vec2 Gamepad::Dpad() const {
    auto pressed = [this](GamepadButton button) { return IsPressed(button) ? 1.0f : 0.0f; };
    return {pressed(GamepadButton::DpadRight) - pressed(GamepadButton::DpadLeft),
            pressed(GamepadButton::DpadUp) - pressed(GamepadButton::DpadDown)};
}

// For an unknown name `out` is left untouched.
bool Gamepad::ReadOwn(std::string_view control, InputValue& out) const {
    if (const std::optional<GamepadStick> which = StickOf(control))
        out = InputValue::FromVector2(stick(*which));
    else if (control == "dpad")
        out = InputValue::FromVector2(Dpad());
    else if (control == "leftTrigger")
        out = InputValue::FromAxis(_leftTrigger);
    else if (control == "rightTrigger")
        out = InputValue::FromAxis(_rightTrigger);
    else if (const std::optional<GamepadButton> button = GamepadButtonNames().Find(control))
        out = InputValue::FromButton(IsPressed(*button));
    else
        return false;
    return true;
}

bool Gamepad::Write(std::string_view control, const InputValue& value) {
    if (const std::optional<GamepadStick> which = StickOf(control)) {
        (*which == GamepadStick::Left ? _leftStick : _rightStick) = ClampStick(value.raw());
    } else if (control == "dpad") {
        // Every write sets all four flags, so (1, 0) presses right and releases the other three,
        // and (0, 0) releases them all. A diagonal presses two when both axes reach the press
        // point.
        const glm::vec2 direction = value.raw();
        _buttons[SlotOf(GamepadButton::DpadUp)] = direction.y >= InputValue::PRESS_POINT;
        _buttons[SlotOf(GamepadButton::DpadDown)] = direction.y <= -InputValue::PRESS_POINT;
        _buttons[SlotOf(GamepadButton::DpadLeft)] = direction.x <= -InputValue::PRESS_POINT;
        _buttons[SlotOf(GamepadButton::DpadRight)] = direction.x >= InputValue::PRESS_POINT;
    } else if (control == "leftTrigger") {
        _leftTrigger = std::clamp(value.raw().x, 0.0f, 1.0f);
    } else if (control == "rightTrigger") {
        _rightTrigger = std::clamp(value.raw().x, 0.0f, 1.0f);
    } else if (const std::optional<GamepadButton> button = GamepadButtonNames().Find(control)) {
        _buttons[SlotOf(*button)] = value.isPressed();
    } else {
        return false;
    }
    return true;
}

// Has to accept the same names as Write; a control added to one belongs in the other too.
bool Gamepad::IsWritable(std::string_view control) const {
    return StickOf(control) || control == "dpad" || IsTrigger(control) || GamepadButtonNames().Find(control);
}

void Gamepad::Reset() {
    _leftStick = _rightStick = glm::vec2(0.0f);
    _leftTrigger = _rightTrigger = 0.0f;
    // Clears the flags in place: the vector must keep its size, because Write indexes it without a
    // bounds check.
    std::fill(_buttons.begin(), _buttons.end(), false);
}

} // namespace Engine
