#pragma once

#include "platform/InputEvent.h"

#include <glm/vec2.hpp>

namespace Engine {

/// Hands raw pointer, touch and key events to the interface's event system, as a player's mouse and fingers
/// reach it: the primary mouse button presses, every finger is a pointer of its own.
class InterfaceInput {
public:
    /// Interface pointer id of the mouse; touches use TOUCH_POINTER_BASE + finger id.
    static constexpr int MOUSE_POINTER_ID = 0;
    static constexpr int TOUCH_POINTER_BASE = 1;

    void Forward(const InputEvent& input);

private:
    glm::vec2 _mousePosition{0.0f};
};

} // namespace Engine
