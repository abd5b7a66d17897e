#pragma once

#include "input/InputDevice.h"
#include "input/MouseButton.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Engine {

/// The mouse, a pointer. Controls: "position" (screen pixels from the lower-left corner), "delta" (pixels moved
/// this frame), "scroll" (wheel steps this frame), "leftButton", "rightButton", "middleButton" (MouseButtonNames with
/// "Button") and "press" (the left button). Position and delta come separately from outside: a locked cursor moves
/// without changing its position, and setting the position moves no delta.
class Mouse final : public InputDevice {
public:
    Mouse();

    static const std::vector<std::string>& ControlNames();

    glm::vec2 position() const { return _position; }
    /// Pixels moved since the start of this frame.
    glm::vec2 delta() const { return _delta; }
    glm::vec2 scroll() const { return _scroll; }
    bool IsPressed(MouseButton button) const { return *ButtonState(button); }

    bool Write(std::string_view control, const InputValue& value) override;
    bool IsWritable(std::string_view control) const override { return control == "position" || Button(control); }
    bool Accumulate(std::string_view control, glm::vec2 amount) override;
    void BeginFrame() override;
    void Reset() override;

protected:
    bool ReadOwn(std::string_view control, InputValue& out) const override;

private:
    const bool* ButtonState(MouseButton button) const;
    const bool* Button(std::string_view control) const;
    bool* Button(std::string_view control) {
        return const_cast<bool*>(static_cast<const Mouse*>(this)->Button(control));
    }

    glm::vec2 _position{0.0f};
    glm::vec2 _delta{0.0f};
    glm::vec2 _scroll{0.0f};
    bool _left = false;
    bool _right = false;
    bool _middle = false;
};

} // namespace Engine
