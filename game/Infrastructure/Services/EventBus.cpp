/*
 * Maps names to shared scene events and raises them on request. A request comes as a direct
 * TriggerEvent call or through OnTriggerEvent, which the constructor ties to that method, and each
 * one is traced whether or not an event was raised.
 */
#include "Infrastructure/Services/EventBus.h"

#include "core/Debug.h"
#include "data/Trace.h"

#include <fmt/format.h>

#include <utility>

namespace Infrastructure::Services {

EventBus::EventBus() {
    // The handler holds a raw this, so it works only for the bus that created it; a copied handler
    // would still call the old one.
    OnTriggerEvent.Add([this](const std::string& eventName) { TriggerEvent(eventName); });
}

bool EventBus::StartListening(const std::string& eventName, std::shared_ptr<Engine::SceneEvent<>> listener) {
    if (m_EventDictionary.contains(eventName)) {
        Engine::Debug::LogError(
            fmt::format("EventBus: an event named '{}' is already registered; the second one is refused", eventName));
        return false;
    }
    m_EventDictionary.emplace(eventName, std::move(listener));
    return true;
}

void EventBus::StopListening(const std::string& eventName) {
    m_EventDictionary.erase(eventName);
}

void EventBus::TriggerEvent(const std::string& eventName) {
    const auto found = m_EventDictionary.find(eventName);
    // A name registered with an empty listener counts as not raised, which keeps Invoke away from
    // a null pointer.
    const bool raised = found != m_EventDictionary.end() && found->second;
    Engine::Trace::Write("bus_event", {{"name", eventName}, {"raised", raised}});
    if (raised) {
        // The event may unregister itself (or others) while it runs.
        const std::shared_ptr<Engine::SceneEvent<>> event = found->second;
        event->Invoke();
    }
}

} // namespace Infrastructure::Services
