/*
 * Maps each raw event to the matching InputSystem queue call, keeping the order of arrival. The
 * list version only repeats the single one, so both follow the same rules for dropped movement and
 * default buttons.
 */
#include "platform/InputForwarder.h"

#include "input/Cursor.h"
#include "input/InputSystem.h"
#include "input/TouchPhase.h"

namespace Engine {

void InputForwarder::Forward(const std::vector<InputEvent>& events) {
    for (const InputEvent& event : events)
        Forward(event);
}

void InputForwarder::Forward(const InputEvent& event) {
    switch (event.Type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
        // Press and release share one call, with the comparison supplying the pressed state.
        InputSystem::QueueKey(event.Key, event.Type == InputEventType::KeyDown);
        break;
    case InputEventType::PointerMove:
        InputSystem::QueuePointerMove(event.Position);
        break;
    case InputEventType::PointerDelta:
        // While a panel frees the pointer to be clicked, moving it to a button must not turn the view.
        if (Cursor::releases() == 0)
            InputSystem::QueuePointerDelta(event.Delta);
        break;
    case InputEventType::PointerDown:
    case InputEventType::PointerUp:
        // The position is queued before the button, so a click happens where the event says even
        // if no move came before it.
        InputSystem::QueuePointerMove(event.Position);
        // An event that names no button counts as the left one.
        InputSystem::QueuePointerButton(event.Button.empty() ? "left" : event.Button,
                                        event.Type == InputEventType::PointerDown);
        break;
    case InputEventType::GamepadStick:
        InputSystem::QueueGamepadStick(event.Stick, event.StickValue);
        break;
    case InputEventType::GamepadButton:
        InputSystem::QueueGamepadButton(event.Button, event.Pressed);
        break;
    // The three touch cases differ only in phase; the finger id ties them together into one touch.
    case InputEventType::TouchBegan:
        InputSystem::QueueTouch(event.TouchId, TouchPhase::Began, event.Position);
        break;
    case InputEventType::TouchMoved:
        InputSystem::QueueTouch(event.TouchId, TouchPhase::Moved, event.Position);
        break;
    case InputEventType::TouchEnded:
        InputSystem::QueueTouch(event.TouchId, TouchPhase::Ended, event.Position);
        break;
    }
}

} // namespace Engine
