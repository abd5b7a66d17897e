#include "platform/AutomationPlayer.h"

#include "core/Debug.h"
#include "core/Time.h"
#include "core/World.h"
#include "data/Trace.h"
#include "input/InputEventSink.h"
#include "ui/EventSystem.h"
#include "ui/ExecuteEvents.h"
#include "ui/GridLayoutGroup.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/UiRaycaster.h"

#include <fmt/format.h>

namespace Engine {

namespace {

// A click makes trace lines that later lines may wait for with no delay; they are taken in the same go, a few
// rounds at most (a chain of waits without delays longer than this goes on at the next frame).
constexpr int MAX_ROUNDS = 8;

/// The button a click by name would press, when it can be pressed now: active, interactable (CanvasGroups above
/// it allowing), the top-most of that name, and the first thing a pointer meets at its centre (no curtain or panel
/// over it). The event system's click says why it cannot; this only asks.
bool IsClickable(std::string_view name) {
    if (!EventSystem::current())
        return false;
    GridLayoutGroup::ApplyAllLayouts();
    std::vector<GameObject*> named;
    for (Selectable* selectable : World::Current().FindObjectsOfType<Selectable>())
        if (selectable->gameObject().name() == name && selectable->isActiveAndEnabled() && selectable->IsInteractable())
            named.push_back(&selectable->gameObject());
    if (named.empty())
        return false;
    UiRaycaster::SortByCanvas(named);
    GameObject* target = named.back();
    const RectTransform* area = target->GetComponent<RectTransform>();
    if (!area)
        return false;
    GameObject* over = UiRaycaster::Raycast(area->screenRect().center());
    return over && ExecuteEvents::GetEventHandler<Selectable>(over) == target;
}

} // namespace

AutomationPlayer::AutomationPlayer(AutomationScript script, InputEventSink& input)
    : _script(std::move(script)), _input(input) {
    _traceToken = Trace::written().Add([this](std::string_view event, std::string_view line) {
        _script.NoteTraceEvent(event, line, Time::unscaledTimeAsDouble());
    });
}

AutomationPlayer::~AutomationPlayer() {
    Trace::written().Remove(_traceToken);
}

void AutomationPlayer::SetPictureTaker(std::filesystem::path dataFolder, PictureTaker take) {
    _dataFolder = std::move(dataFolder);
    _takePicture = std::move(take);
}

void AutomationPlayer::ApplyDue() {
    for (int round = 0; round < MAX_ROUNDS; ++round) {
        const bool took = TakeDue();
        const bool clicked = TryClicks();
        if (!took && !clicked)
            return;
    }
}

bool AutomationPlayer::TakeDue() {
    // Between frames, the clock shows the frames and time run so far: the same clock the trace lines carry, so a
    // scripted event and what it causes are traced at the frame and time the script gives.
    const double now = Time::unscaledTimeAsDouble();
    const std::vector<AutomationEvent> due = _script.TakeDue(Time::frameCount(), now);
    for (const AutomationEvent& event : due) {
        if (event.Action == AutomationAction::Click)
            _waitingClicks.push_back({event, now});
        else
            Apply(event);
    }
    return !due.empty();
}

void AutomationPlayer::Apply(const AutomationEvent& event) {
    switch (event.Action) {
    case AutomationAction::Input:
        _input.Push(event.Input);
        break;
    case AutomationAction::Click:
        Click(event);
        break;
    case AutomationAction::Screenshot:
        Screenshot(event);
        break;
    case AutomationAction::Quit:
        _quitRequested = true;
        break;
    }
}

bool AutomationPlayer::TryClicks() {
    // Unscaled time is a running sum of frame steps; the margin keeps a 1 s time-out at the frame that reaches 1 s.
    constexpr double TIME_MARGIN = 1e-9;
    const double now = Time::unscaledTimeAsDouble();
    std::vector<WaitingClick> waiting;
    waiting.swap(_waitingClicks);
    bool any = false;
    for (WaitingClick& click : waiting) {
        if (IsClickable(click.event.Name)) {
            Click(click.event);
            any = true;
        } else if (now + TIME_MARGIN >= click.dueSince + click.event.Timeout) {
            GiveUp(click.event);
            any = true;
        } else {
            _waitingClicks.push_back(std::move(click));
        }
    }
    return any;
}

void AutomationPlayer::Click(const AutomationEvent& event) {
    EventSystem* events = EventSystem::current();
    const bool clicked = events && events->ClickByName(event.Name);
    Trace::Write("automation_click", {{"name", event.Name}, {"clicked", clicked}});
}

void AutomationPlayer::GiveUp(const AutomationEvent& event) {
    const char* why =
        EventSystem::current() ? "it stayed inactive, not interactable or covered" : "no event system is running";
    Debug::LogWarning(fmt::format("{}:{}: '{}' could not be clicked within {} s ({}); line skipped",
                                  _script.sourceName(), event.Line, event.Name, event.Timeout, why));
    Trace::Write("automation_click", {{"name", event.Name}, {"clicked", false}});
}

void AutomationPlayer::Screenshot(const AutomationEvent& event) {
    if (!_takePicture) {
        Debug::Log(fmt::format("{}:{}: no picture is drawn in this run; screenshot '{}' skipped", _script.sourceName(),
                               event.Line, event.File));
        return;
    }
    _takePicture(_dataFolder / event.File);
}

} // namespace Engine
