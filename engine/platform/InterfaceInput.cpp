/*
 * Turns raw input into interface events and delivers them to the current world's InterfaceModule.
 * Push finds the module, and Translate picks the kind of event, passing key presses on to
 * TranslateKey. Input that means nothing to the interface comes back as an empty optional and goes
 * no further.
 */
#include "platform/InterfaceInput.h"

#include "core/World.h"
#include "ui/InterfaceEvent.h"
#include "ui/InterfaceModule.h"

namespace Engine {

namespace {
InterfaceEvent Pointer(InterfaceEvent::Kind kind, glm::vec2 position, int pointerId) {
    InterfaceEvent event;
    event.kind = kind;
    event.position = position;
    event.pointerId = pointerId;
    return event;
}

// The direction matters for Navigate; the other kinds are made without one and carry the default
// Up.
InterfaceEvent Navigation(InterfaceEvent::Kind kind, MoveDirection direction = MoveDirection::Up) {
    InterfaceEvent event;
    event.kind = kind;
    event.direction = direction;
    return event;
}
} // namespace

void InterfaceInput::Push(const InputEvent& input) {
    // Tested before World::Current is called, so input that arrives with no current world is
    // dropped.
    if (!World::HasCurrent())
        return;
    // Looked up for each event, not kept, so the input module can be installed before the
    // interface, as InstallEngineModules does.
    InterfaceModule* interface = World::Current().Find<InterfaceModule>();
    if (!interface)
        return;
    if (std::optional<InterfaceEvent> event = Translate(input))
        interface->Deliver(*event);
}

std::optional<InterfaceEvent> InterfaceInput::Translate(const InputEvent& input) {
    using Kind = InterfaceEvent::Kind;
    // Gives each finger its own pointer id, so several touches can be told apart: finger 2 becomes
    // TOUCH_POINTER_BASE + 2.
    const int touch = TOUCH_POINTER_BASE + input.TouchId;
    // The interface answers the primary button only, as it does for a player's mouse.
    const bool primary = input.MouseButton == MouseButton::Left;
    switch (input.Type) {
    case InputEventType::KeyDown:
        return TranslateKey(input.Key);
    // The interface follows where the pointer is; movement alone (a held pointer turning the view) moves nothing
    // on screen.
    case InputEventType::PointerMove:
        return Pointer(Kind::PointerMove, input.Position, MOUSE_POINTER_ID);
    case InputEventType::PointerDown:
        // A press of another button yields nothing, and its release is dropped by the same test,
        // so the interface gets no half of a click.
        return primary ? std::optional(Pointer(Kind::PointerDown, input.Position, MOUSE_POINTER_ID)) : std::nullopt;
    case InputEventType::PointerUp:
        return primary ? std::optional(Pointer(Kind::PointerUp, input.Position, MOUSE_POINTER_ID)) : std::nullopt;
    case InputEventType::TouchBegan:
        return Pointer(Kind::PointerDown, input.Position, touch);
    case InputEventType::TouchMoved:
        return Pointer(Kind::PointerMove, input.Position, touch);
    case InputEventType::TouchEnded:
        return Pointer(Kind::PointerUp, input.Position, touch);
    // Key releases, pointer deltas and gamepad events end here, so a gamepad does not move through
    // the interface by this path.
    default:
        return std::nullopt;
    }
}

// Called for presses only, so a key acts when it goes down. Keys without a meaning here give an
// empty result.
std::optional<InterfaceEvent> InterfaceInput::TranslateKey(Key key) {
    using Kind = InterfaceEvent::Kind;
    switch (key) {
    case Key::UpArrow:
        return Navigation(Kind::Navigate, MoveDirection::Up);
    case Key::DownArrow:
        return Navigation(Kind::Navigate, MoveDirection::Down);
    case Key::LeftArrow:
        return Navigation(Kind::Navigate, MoveDirection::Left);
    case Key::RightArrow:
        return Navigation(Kind::Navigate, MoveDirection::Right);
    case Key::Tab:
        return Navigation(Kind::SelectNext);
    case Key::Enter:
    case Key::Space:
        return Navigation(Kind::Submit);
    case Key::Escape:
        return Navigation(Kind::Cancel);
    default:
        return std::nullopt;
    }
}

} // namespace Engine
