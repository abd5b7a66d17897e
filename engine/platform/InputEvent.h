#pragma once

#include <glm/vec2.hpp>

#include <string>

namespace Engine {

enum class InputEventType {
    KeyDown,
    KeyUp,
    PointerMove,
    PointerDelta,
    PointerDown,
    PointerUp,
    GamepadStick,
    GamepadButton,
    TouchBegan,
    TouchMoved,
    TouchEnded,
};

/// One raw event for the input devices (keyboard, mouse, gamepad, touchscreen), from the platform or from an
/// automation script. Positions are pixels from the lower-left corner of the screen, y up.
struct InputEvent {
    InputEventType Type = InputEventType::KeyDown;
    /// Key name ("W", "Space", "Escape") for key events.
    std::string Key;
    /// Mouse button ("left", "right", "middle") or gamepad button name ("buttonSouth", "start").
    std::string Button;
    /// "left" or "right" for gamepad sticks.
    std::string Stick;
    /// Pointer or touch position.
    glm::vec2 Position{0.0f};
    /// Pointer movement in pixels.
    glm::vec2 Delta{0.0f};
    /// Stick deflection, each axis -1..1.
    glm::vec2 StickValue{0.0f};
    /// Gamepad button state.
    bool Pressed = false;
    /// Finger id for touch events.
    int TouchId = 0;
};

} // namespace Engine
