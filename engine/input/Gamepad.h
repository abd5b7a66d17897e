#pragma once

#include "input/GamepadButton.h"
#include "input/GamepadStick.h"
#include "input/InputDevice.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Engine {

/// A gamepad. Controls: "leftStick" and "rightStick" (GamepadStickNames with "Stick", each axis -1..1),
/// "leftTrigger" and "rightTrigger" (0..1, usable as buttons), the buttons of GamepadButtonNames: the face buttons
/// "buttonNorth", "buttonSouth", "buttonEast", "buttonWest", "dpad" (a 2-vector of its buttons "dpad/up", "dpad/down",
/// "dpad/left", "dpad/right"), "start", "select", "leftShoulder", "rightShoulder", "leftStickPress", "rightStickPress".
class Gamepad final : public InputDevice {
public:
    Gamepad();

    static const std::vector<std::string>& ControlNames();
    glm::vec2 leftStick() const { return _leftStick; }
    glm::vec2 rightStick() const { return _rightStick; }
    glm::vec2 stick(GamepadStick which) const { return which == GamepadStick::Left ? _leftStick : _rightStick; }
    bool IsPressed(GamepadButton button) const { return _buttons[SlotOf(button)]; }

    bool Write(std::string_view control, const InputValue& value) override;
    bool IsWritable(std::string_view control) const override;
    void Reset() override;

protected:
    bool ReadOwn(std::string_view control, InputValue& out) const override;

private:
    static std::size_t SlotOf(GamepadButton button) { return static_cast<std::size_t>(button); }
    static bool IsTrigger(std::string_view control) { return control == "leftTrigger" || control == "rightTrigger"; }
    glm::vec2 Dpad() const;

    glm::vec2 _leftStick{0.0f};
    glm::vec2 _rightStick{0.0f};
    float _leftTrigger = 0.0f;
    float _rightTrigger = 0.0f;
    // Indexed by the button's value.
    std::vector<bool> _buttons;
};

} // namespace Engine
