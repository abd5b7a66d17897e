#include "input/Gamepad.h"

#include <algorithm>

namespace Engine {

namespace {

const char* const BUTTONS[] = {"buttonNorth", "buttonSouth",  "buttonEast",    "buttonWest",     "start",
                               "select",      "leftShoulder", "rightShoulder", "leftStickPress", "rightStickPress",
                               "dpad/up",     "dpad/down",    "dpad/left",     "dpad/right"};
constexpr int BUTTON_COUNT = static_cast<int>(std::size(BUTTONS));

glm::vec2 ClampStick(glm::vec2 value) {
    return glm::clamp(value, glm::vec2(-1.0f), glm::vec2(1.0f));
}

} // namespace

Gamepad::Gamepad() : InputDevice({"Gamepad"}), _buttons(BUTTON_COUNT, false) {}

const std::vector<std::string>& Gamepad::ControlNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const char* vector : {"leftStick", "rightStick", "dpad"})
            for (std::string& name : WithParts(vector))
                list.push_back(std::move(name));
        for (const char* button : BUTTONS)
            if (std::find(list.begin(), list.end(), button) == list.end())
                list.emplace_back(button);
        list.emplace_back("leftTrigger");
        list.emplace_back("rightTrigger");
        return list;
    }();
    return names;
}

int Gamepad::ButtonIndex(std::string_view control) {
    for (int i = 0; i < BUTTON_COUNT; ++i)
        if (control == BUTTONS[i])
            return i;
    return -1;
}

bool Gamepad::IsButtonName(std::string_view control) {
    return ButtonIndex(control) >= 0 || control == "leftTrigger" || control == "rightTrigger";
}

bool Gamepad::IsPressed(std::string_view control) const {
    InputValue value;
    return Read(control, value) && value.isPressed();
}

glm::vec2 Gamepad::Dpad() const {
    auto pressed = [this](const char* name) {
        return _buttons[static_cast<std::size_t>(ButtonIndex(name))] ? 1.0f : 0.0f;
    };
    return {pressed("dpad/right") - pressed("dpad/left"), pressed("dpad/up") - pressed("dpad/down")};
}

bool Gamepad::ReadOwn(std::string_view control, InputValue& out) const {
    if (control == "leftStick")
        out = InputValue::FromVector2(_leftStick);
    else if (control == "rightStick")
        out = InputValue::FromVector2(_rightStick);
    else if (control == "dpad")
        out = InputValue::FromVector2(Dpad());
    else if (control == "leftTrigger")
        out = InputValue::FromAxis(_leftTrigger);
    else if (control == "rightTrigger")
        out = InputValue::FromAxis(_rightTrigger);
    else if (const int index = ButtonIndex(control); index >= 0)
        out = InputValue::FromButton(_buttons[static_cast<std::size_t>(index)]);
    else
        return false;
    return true;
}

bool Gamepad::Write(std::string_view control, const InputValue& value) {
    if (control == "leftStick") {
        _leftStick = ClampStick(value.raw());
    } else if (control == "rightStick") {
        _rightStick = ClampStick(value.raw());
    } else if (control == "dpad") {
        const glm::vec2 direction = value.raw();
        _buttons[static_cast<std::size_t>(ButtonIndex("dpad/up"))] = direction.y >= InputValue::PRESS_POINT;
        _buttons[static_cast<std::size_t>(ButtonIndex("dpad/down"))] = direction.y <= -InputValue::PRESS_POINT;
        _buttons[static_cast<std::size_t>(ButtonIndex("dpad/left"))] = direction.x <= -InputValue::PRESS_POINT;
        _buttons[static_cast<std::size_t>(ButtonIndex("dpad/right"))] = direction.x >= InputValue::PRESS_POINT;
    } else if (control == "leftTrigger") {
        _leftTrigger = std::clamp(value.raw().x, 0.0f, 1.0f);
    } else if (control == "rightTrigger") {
        _rightTrigger = std::clamp(value.raw().x, 0.0f, 1.0f);
    } else if (const int index = ButtonIndex(control); index >= 0) {
        _buttons[static_cast<std::size_t>(index)] = value.isPressed();
    } else {
        return false;
    }
    return true;
}

bool Gamepad::IsWritable(std::string_view control) const {
    return control == "leftStick" || control == "rightStick" || control == "dpad" || IsButtonName(control);
}

void Gamepad::Reset() {
    _leftStick = _rightStick = glm::vec2(0.0f);
    _leftTrigger = _rightTrigger = 0.0f;
    std::fill(_buttons.begin(), _buttons.end(), false);
}

} // namespace Engine
