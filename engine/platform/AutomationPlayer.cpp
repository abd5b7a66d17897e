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
        _interface.Forward(event.Input);
        break;
    case AutomationAction::Click:
        Click(event);
        break;
    case AutomationAction::Quit:
        _quitRequested = true;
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
