#pragma once

#include "Infrastructure/Services/IService.h"
#include "core/Event.h"
#include "core/SceneEvent.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Infrastructure::Services {

/// Named events that dialogue answers raise and level data listens to. A name is registered while the event
/// container that lists it is active; at most one event per name (exact, case-sensitive).
class EventBus final : public IService {
public:
    EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    /// Registers the event under the name. A name already registered is refused with a logged error (the earlier
    /// registration stays); false then.
    bool StartListening(const std::string& eventName, std::shared_ptr<Engine::SceneEvent<>> listener);
    /// Removes whatever is registered under the name; an unknown name is ignored.
    void StopListening(const std::string& eventName);
    /// Raises the event registered under the name; a name nobody registered does nothing.
    void TriggerEvent(const std::string& eventName);

    /// What answer buttons call with the answer's text; raises the named event (TriggerEvent listens from the start).
    Engine::Event<const std::string&> OnTriggerEvent;

private:
    // The bus shares each event with the container that lists it, so a registration never outlives its event.
    std::unordered_map<std::string, std::shared_ptr<Engine::SceneEvent<>>> m_EventDictionary;
};

} // namespace Infrastructure::Services
