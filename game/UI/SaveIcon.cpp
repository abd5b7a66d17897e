/*
 * Shows the icon through a single coroutine, which each accepted trigger counts, traces and
 * restarts.
 */
#include "UI/SaveIcon.h"

#include "data/Trace.h"

namespace UI {

namespace {

constexpr const char* SHOW_TRIGGER = "Show";

} // namespace

void SaveIcon::SetTrigger(const std::string& name) {
    if (name != SHOW_TRIGGER)
        return;
    ++_showCount;
    Engine::Trace::Write("save_icon_shown");
    // Left running, the earlier showing would hide the icon early: with 1.5 s, a trigger at 1 s
    // would lose it at 1.5 s, not 2.5 s.
    StopCoroutine(_showing);
    _showing = StartCoroutine(Showing());
}

Engine::Routine SaveIcon::Showing() {
    if (Icon)
        Icon->SetActive(true);
    co_await Engine::WaitForSecondsRealtime{ShowTime};
    if (Icon)
        Icon->SetActive(false);
}

void SaveIcon::Describe(Engine::TypeBuilder<SaveIcon>& type) {
    type.Base<Engine::Behaviour>().Field("Icon", &SaveIcon::Icon).Field("ShowTime", &SaveIcon::ShowTime);
}

} // namespace UI
