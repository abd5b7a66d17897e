#pragma once

#include <glm/glm.hpp>

#include <type_traits>

namespace Engine {

class DataValue;
class LoadContext;

/// The value of a control or an action at one moment: a button (0 or 1), an axis or a 2-vector. Read it as the
/// type the reader wants: `Get<glm::vec2>()`, `Get<float>()` (an axis or button value; a vector's length) or
/// `Get<bool>()` (pressed past the press point).
class InputValue {
public:
    enum class Kind { Button, Axis, Vector2 };

    /// How far a button or axis must go to count as pressed.
    static constexpr float PRESS_POINT = 0.5f;

    InputValue() = default;
    InputValue(Kind kind, glm::vec2 raw) : _kind(kind), _raw(raw) {}
    static InputValue FromButton(bool pressed) { return {Kind::Button, {pressed ? 1.0f : 0.0f, 0.0f}}; }
    static InputValue FromAxis(float value) { return {Kind::Axis, {value, 0.0f}}; }
    static InputValue FromVector2(glm::vec2 value) { return {Kind::Vector2, value}; }

    Kind kind() const { return _kind; }
    /// The value as stored: x carries a button or axis value.
    const glm::vec2& raw() const { return _raw; }
    /// How far the control is actuated: the vector's length, or the absolute axis value.
    float magnitude() const { return _kind == Kind::Vector2 ? glm::length(_raw) : glm::abs(_raw.x); }
    bool isPressed() const { return magnitude() >= PRESS_POINT; }

    template <typename T> T Get() const {
        if constexpr (std::is_same_v<T, glm::vec2>)
            return _raw;
        else if constexpr (std::is_same_v<T, float>)
            return _kind == Kind::Vector2 ? glm::length(_raw) : _raw.x;
        else if constexpr (std::is_same_v<T, bool>)
            return isPressed();
        else
            static_assert(!sizeof(T), "an input value reads as float, glm::vec2 or bool");
    }

    bool operator==(const InputValue&) const = default;

private:
    Kind _kind = Kind::Button;
    glm::vec2 _raw{0.0f};
};

/// Input values come from devices, never from data: a scene event that names a message method taking one cannot
/// give it a constant. Reports the error and returns false.
bool ReadValue(const DataValue& value, LoadContext& context, InputValue& out);

} // namespace Engine
