#include "platform/InterfaceInput.h"

#include "core/World.h"
#include "input/InputSystem.h"
#include "ui/EventSystem.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace {
struct Pending {
    World* world = nullptr;
    std::weak_ptr<int> hook; // expires with the world that runs the hook
    std::vector<std::pair<InterfaceInput*, InputEvent>> events;
};

Pending& ThePending() {
    static Pending pending;
    return pending;
}
} // namespace

InterfaceInput::~InterfaceInput() {
    std::erase_if(ThePending().events, [this](const auto& entry) { return entry.first == this; });
}

void InterfaceInput::Forward(const InputEvent& input) {
    EnsureHooked();
    ThePending().events.emplace_back(this, input);
}

void InterfaceInput::EnsureHooked() {
    if (!World::HasCurrent())
        return;
    Pending& pending = ThePending();
    if (pending.world == &World::Current() && !pending.hook.expired())
        return;
    auto hook = std::make_shared<int>(0);
    World::Current().AddStageHook(FrameStage::Input, [hook] { DeliverPending(); });
    pending.world = &World::Current();
    pending.hook = hook;
}

void InterfaceInput::DeliverPending() {
    // The devices take this frame's events first (updating twice in a frame does nothing).
    InputSystem::Update();
    std::vector<std::pair<InterfaceInput*, InputEvent>> events;
    events.swap(ThePending().events);
    for (const auto& [target, input] : events)
        target->Deliver(input);
}

void InterfaceInput::Deliver(const InputEvent& input) {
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
