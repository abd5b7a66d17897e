#pragma once

#include "input/GamepadButton.h"
#include "input/GamepadStick.h"
#include "input/Key.h"
#include "input/MouseButton.h"

#include <glm/vec2.hpp>

namespace Engine {

enum class InputEventType {
    KeyDown,
    KeyUp,
    PointerMove,
    PointerDelta,
    PointerDown,
    PointerUp,
    Scroll,
    GamepadStick,
    GamepadButton,
    TouchBegan,
    TouchMoved,
    TouchEnded,
};

/// One raw event from the window or an automation script, on its way to the input devices and the interface.
/// Positions are pixels from the lower-left corner of the screen, y up. Only the fields of its type are read.
struct InputEvent {
    InputEventType Type = InputEventType::KeyDown;
    /// KeyDown, KeyUp.
    Engine::Key Key = Engine::Key::A;
    /// PointerDown, PointerUp.
    Engine::MouseButton MouseButton = Engine::MouseButton::Left;
    /// GamepadButton.
    Engine::GamepadButton GamepadButton = Engine::GamepadButton::South;
    /// GamepadStick.
    Engine::GamepadStick Stick = Engine::GamepadStick::Left;
    /// Pointer or touch position.
    glm::vec2 Position{0.0f};
    /// Pointer movement in pixels (PointerDelta) or wheel steps (Scroll).
    glm::vec2 Delta{0.0f};
    /// Stick deflection, each axis -1..1.
    glm::vec2 StickValue{0.0f};
    /// GamepadButton: pressed or released.
    bool Pressed = false;
    /// Finger id for touch events.
    int TouchId = 0;
};

} // namespace Engine
