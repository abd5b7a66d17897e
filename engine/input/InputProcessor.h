#pragma once

#include "input/InputValue.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A step that changes a control's value on its way to an action, as data lists them on a binding or an action:
/// - "InvertVector2(invertX=true,invertY=true)": negates the chosen axes (both by default);
/// - "ScaleVector2(x=1,y=1)": multiplies each axis;
/// - "StickDeadzone(min=0.125,max=0.925)": a length below min reads as zero, lengths from min to max are spread
///   over 0..1 and longer ones read as 1, keeping the direction.
class InputProcessor {
public:
    enum class Type { InvertVector2, ScaleVector2, StickDeadzone };

    static constexpr float DEFAULT_DEADZONE_MIN = 0.125f;
    static constexpr float DEFAULT_DEADZONE_MAX = 0.925f;

    static InputProcessor InvertVector2(bool invertX = true, bool invertY = true);
    static InputProcessor ScaleVector2(float x = 1.0f, float y = 1.0f);
    static InputProcessor StickDeadzone(float min = DEFAULT_DEADZONE_MIN, float max = DEFAULT_DEADZONE_MAX);

    /// Reads a processor list ("InvertVector2(invertX=false),StickDeadzone"). False, with a message for the
    /// designer in `error`, on an unknown processor or parameter or a bad value.
    static bool ParseList(std::string_view text, std::vector<InputProcessor>& out, std::string& error);

    Type type() const { return _type; }
    /// Invert: (x, y) as 1 or 0; scale: the factors; dead zone: (min, max).
    glm::vec2 parameters() const { return _first; }
    InputValue Process(const InputValue& value) const;
    /// Runs the processors in order.
    static InputValue ProcessAll(const std::vector<InputProcessor>& processors, InputValue value);

private:
    InputProcessor(Type type, glm::vec2 first, glm::vec2 second) : _type(type), _first(first), _second(second) {}

    Type _type;
    // Invert: (x, y) as 1 or 0; scale: the factors; dead zone: (min, max).
    glm::vec2 _first;
    glm::vec2 _second;
};

} // namespace Engine
