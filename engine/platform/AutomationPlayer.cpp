#include "platform/AutomationPlayer.h"

#include "core/Debug.h"
#include "core/Time.h"
#include "data/Trace.h"
#include "platform/InputEventSink.h"
#include "ui/EventSystem.h"

#include <fmt/format.h>

namespace Engine {

AutomationPlayer::AutomationPlayer(AutomationScript script, InputEventSink& devices)
    : _script(std::move(script)), _devices(devices) {}

void AutomationPlayer::ApplyDue() {
    // Between frames, the clock shows the frames and time run so far: the same clock the trace lines carry, so a
    // scripted event and what it causes are traced at the frame and time the script gives.
    for (const AutomationEvent& event : _script.TakeDue(Time::frameCount(), Time::unscaledTimeAsDouble()))
        Apply(event);
}

void AutomationPlayer::Apply(const AutomationEvent& event) {
    switch (event.Action) {
    case AutomationAction::Input:
        _devices.Push(event.Input);
        ForwardToInterface(event.Input);
        break;
    case AutomationAction::Click:
        Click(event);
        break;
    case AutomationAction::Quit:
        _quitRequested = true;
        break;
    }
}

void AutomationPlayer::ForwardToInterface(const InputEvent& input) {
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

void AutomationPlayer::Click(const AutomationEvent& event) {
    EventSystem* events = EventSystem::current();
    if (!events)
        Debug::LogWarning(
            fmt::format("Automation line {}: cannot click '{}': no event system is running", event.Line, event.Name));
    const bool clicked = events && events->ClickByName(event.Name);
    Trace::Write("automation_click", {{"name", event.Name}, {"clicked", clicked}});
}

} // namespace Engine
