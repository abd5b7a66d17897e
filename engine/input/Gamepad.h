#pragma once

#include "input/InputDevice.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Engine {

/// A gamepad. Controls: "leftStick" and "rightStick" (each axis -1..1), "leftTrigger" and "rightTrigger" (0..1,
/// usable as buttons), the face buttons "buttonNorth", "buttonSouth", "buttonEast", "buttonWest", "dpad" (a
/// 2-vector of its buttons "dpad/up", "dpad/down", "dpad/left", "dpad/right"), "start", "select",
/// "leftShoulder", "rightShoulder", "leftStickPress", "rightStickPress".
class Gamepad final : public InputDevice {
public:
    Gamepad();

    static const std::vector<std::string>& ControlNames();
    /// The names that take a button state (the face buttons, dpad parts, shoulders, triggers, start, select).
    static bool IsButtonName(std::string_view control);

    glm::vec2 leftStick() const { return _leftStick; }
    glm::vec2 rightStick() const { return _rightStick; }
    bool IsPressed(std::string_view control) const;

    bool Write(std::string_view control, const InputValue& value) override;
    bool IsWritable(std::string_view control) const override;
    void Reset() override;

protected:
    bool ReadOwn(std::string_view control, InputValue& out) const override;

private:
    static int ButtonIndex(std::string_view control);
    glm::vec2 Dpad() const;

    glm::vec2 _leftStick{0.0f};
    glm::vec2 _rightStick{0.0f};
    float _leftTrigger = 0.0f;
    float _rightTrigger = 0.0f;
    std::vector<bool> _buttons;
};

} // namespace Engine
