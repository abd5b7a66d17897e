/*
 * Puts a dialogue's named events on the event bus while the component is enabled, and builds the
 * list of those names from the conversation's links. OnEnable keeps the bus it found, and
 * OnDisable uses that same pointer.
 */
#include "Dialogue/EventContainer.h"

#include "Dialogue/Dialogue.h"
#include "Dialogue/DialogueContainer.h"
#include "Infrastructure/Services/EventBus.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "core/Debug.h"

#include <string_view>

using Infrastructure::Services::EventBus;
using Infrastructure::Services::ServiceLocator;

void EventContainer::OnEnable() {
    _eventBus = ServiceLocator::Container().GetService<EventBus>();
    if (!_eventBus) {
        Engine::Debug::LogError(Path() + ": EventContainer found no EventBus; its events cannot be raised");
        return;
    }
    for (const EventDictionaryElement& element : EventDictionaryElements)
        if (!_eventBus->StartListening(element.Name, element.Event))
            return;
}

void EventContainer::OnDisable() {
    // Without a bus OnEnable registered nothing, so there is nothing to remove.
    if (!_eventBus)
        return;
    for (const EventDictionaryElement& element : EventDictionaryElements)
        _eventBus->StopListening(element.Name);
}

void EventContainer::FindEvents(DialogueContainer* container) {
    if (!container) {
        Engine::Debug::LogError(Path() + ": EventContainer.FindEvents needs the dialogue's container");
        return;
    }
    // Clearing comes after the null check, so a failed call keeps the old list. A successful one
    // replaces every element with an event that has no callbacks, so earlier wiring is not carried
    // over.
    EventDictionaryElements.clear();
    for (const NodeLinkData& link : container->NodeLinks)
        if (link.PortName != std::string_view(DefaultPortName))
            EventDictionaryElements.emplace_back(link.Event());
}

void EventContainer::FindEvents() {
    const Dialogue* dialogue = gameObject().GetComponent<Dialogue>();
    if (!dialogue) {
        Engine::Debug::LogError(Path() + ": EventContainer.FindEvents found no Dialogue on its object");
        return;
    }
    FindEvents(dialogue->Container);
}
