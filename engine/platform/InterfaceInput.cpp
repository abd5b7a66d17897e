#include "platform/InterfaceInput.h"

#include "ui/EventSystem.h"

namespace Engine {

void InterfaceInput::Forward(const InputEvent& input) {
    if (input.Type == InputEventType::PointerMove || input.Type == InputEventType::PointerDown ||
        input.Type == InputEventType::PointerUp)
        _mousePosition = input.Position;
    else if (input.Type == InputEventType::PointerDelta)
        _mousePosition += input.Delta;

    EventSystem* events = EventSystem::current();
    if (!events)
        return;
    const int touch = TOUCH_POINTER_BASE + input.TouchId;
    switch (input.Type) {
    case InputEventType::KeyDown:
        events->KeyDown(input.Key);
        break;
    case InputEventType::PointerMove:
    case InputEventType::PointerDelta:
        events->PointerMove(_mousePosition, MOUSE_POINTER_ID);
        break;
    // The interface answers the primary button only, as it does for a player's mouse.
    case InputEventType::PointerDown:
        if (input.Button == "left")
            events->PointerDown(input.Position, MOUSE_POINTER_ID);
        break;
    case InputEventType::PointerUp:
        if (input.Button == "left")
            events->PointerUp(input.Position, MOUSE_POINTER_ID);
        break;
    case InputEventType::TouchBegan:
        events->PointerDown(input.Position, touch);
        break;
    case InputEventType::TouchMoved:
        events->PointerMove(input.Position, touch);
        break;
    case InputEventType::TouchEnded:
        events->PointerUp(input.Position, touch);
        break;
    default:
        break;
    }
}

} // namespace Engine
