#pragma once

#include "platform/InputEvent.h"

#include <glm/vec2.hpp>

namespace Engine {

/// Hands raw pointer, touch and key events to the interface's event system, as a player's mouse and fingers
/// reach it: the primary mouse button presses, every finger is a pointer of its own. Events are held until the
/// frame's input step has updated the devices, so the interface and the devices agree on where a finger is.
class InterfaceInput {
public:
    /// Interface pointer id of the mouse; touches use TOUCH_POINTER_BASE + finger id.
    static constexpr int MOUSE_POINTER_ID = 0;
    static constexpr int TOUCH_POINTER_BASE = 1;

    InterfaceInput() = default;
    ~InterfaceInput();
    InterfaceInput(const InterfaceInput&) = delete;
    InterfaceInput& operator=(const InterfaceInput&) = delete;

    /// Delivered in the current world's next input step, after the input devices have taken the frame's events.
    void Forward(const InputEvent& input);

private:
    static void EnsureHooked();
    static void DeliverPending();
    void Deliver(const InputEvent& input);

    glm::vec2 _mousePosition{0.0f};
};

} // namespace Engine
