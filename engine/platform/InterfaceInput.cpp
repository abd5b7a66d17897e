#include "platform/InterfaceInput.h"

#include "ui/EventSystem.h"
#include "ui/MoveDirection.h"

namespace Engine {

void InterfaceInput::Push(const InputEvent& input) {
    EventSystem* events = EventSystem::current();
    if (!events)
        return;
    const int touch = TOUCH_POINTER_BASE + input.TouchId;
    // The interface answers the primary button only, as it does for a player's mouse.
    const bool primary = input.MouseButton == MouseButton::Left;
    switch (input.Type) {
    case InputEventType::KeyDown:
        DeliverKey(input.Key);
        break;
    // The interface follows where the pointer is; movement alone (a held pointer turning the view) moves nothing
    // on screen.
    case InputEventType::PointerMove:
        events->PointerMove(input.Position, MOUSE_POINTER_ID);
        break;
    case InputEventType::PointerDown:
        if (primary)
            events->PointerDown(input.Position, MOUSE_POINTER_ID);
        break;
    case InputEventType::PointerUp:
        if (primary)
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

void InterfaceInput::DeliverKey(Key key) {
    EventSystem* events = EventSystem::current();
    switch (key) {
    case Key::UpArrow:
        events->Navigate(MoveDirection::Up);
        break;
    case Key::DownArrow:
        events->Navigate(MoveDirection::Down);
        break;
    case Key::LeftArrow:
        events->Navigate(MoveDirection::Left);
        break;
    case Key::RightArrow:
        events->Navigate(MoveDirection::Right);
        break;
    case Key::Tab:
        events->SelectNext();
        break;
    case Key::Enter:
    case Key::Space:
        events->Submit();
        break;
    case Key::Escape:
        events->Cancel();
        break;
    default:
        break;
    }
}

} // namespace Engine
