#pragma once

#include "Dialogue/DialogueContainer.h"
#include "Dialogue/EventDictionaryElement.h"
#include "core/Behaviour.h"
#include "data/TypeRegistry.h"

#include <vector>

namespace Infrastructure::Services {
class EventBus;
}

/// The level events of the dialogue beside it, one per answer port. While the container is active its events are
/// on the event bus under their names, so choosing an answer runs what the designer wired to it.
class EventContainer : public Engine::MonoBehaviour {
public:
    /// The entry port of every conversation; never an event.
    static constexpr const char* DefaultPortName = "Next";

    std::vector<EventDictionaryElement> EventDictionaryElements;

    /// Registers the events in order; a name the bus refuses ends the registration there.
    void OnEnable() override;
    /// Removes every listed name from the bus.
    void OnDisable() override;

    /// Rebuilds the list from the conversation's links, one element per answer link in link order (repeats
    /// included, for the designer to remove before wiring).
    void FindEvents(DialogueContainer* container);
    /// The same from the conversation of the Dialogue on this object.
    void FindEvents();

    static void Describe(Engine::TypeBuilder<EventContainer>& type) {
        type.Base<Engine::Behaviour>()
            .Field("EventDictionaryElements", &EventContainer::EventDictionaryElements)
            .Method("FindEvents", static_cast<void (EventContainer::*)()>(&EventContainer::FindEvents));
    }

private:
    Infrastructure::Services::EventBus* _eventBus = nullptr;
};
