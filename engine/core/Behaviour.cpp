/*
 * Switches a component on and off and keeps handles to the routines it started. The current world
 * does the rest: it is told when the flag really changes, and its scheduler creates, steps and
 * stops the routines.
 */
#include "core/Behaviour.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/World.h"

#include <fmt/format.h>

namespace Engine {

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Told after the flag is stored, so ShouldBeEnabled already answers with the new value.
    if (World::HasCurrent())
        World::Current().OnEnabledChanged(*this);
}

bool Behaviour::ShouldBeEnabled() const { return _enabled && Component::ShouldBeEnabled(); }

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject().activeInHierarchy()) {
        Debug::LogWarning(fmt::format("{} on '{}': StartCoroutine on an inactive object does nothing; activate the "
                                      "object first.",
                                      TypeName(), Path()));
        return {};
    }
    RoutineScheduler& scheduler = World::Current().routines();
    // Handles of finished routines are swept out only once eight are held, so short lists cost no
    // scan.
    if (_routines.size() >= 8)
        std::erase_if(_routines, [&scheduler](Coroutine handle) { return !scheduler.IsRunning(handle); });
    Coroutine started = scheduler.Create(std::move(routine), this);
    if (started)
        _routines.push_back(started);  // before the first step, which may stop its own routines
    scheduler.RunFirstStep(started);
    return started;
}

void Behaviour::StopCoroutine(Coroutine routine) {
    if (World::HasCurrent())
        World::Current().routines().Stop(routine);
}

void Behaviour::StopAllCoroutines() {
    if (_routines.empty() || !World::HasCurrent())
        return;
    std::vector<Coroutine> stopping;
    // Emptied before stopping, so the loop walks a list that no call back into this component can
    // change.
    stopping.swap(_routines);
    for (Coroutine handle : stopping)
        World::Current().routines().Stop(handle);
}

} // namespace Engine
