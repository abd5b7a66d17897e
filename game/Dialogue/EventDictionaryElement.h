#pragma once

#include "core/SceneEvent.h"
#include "data/DataValue.h"
#include "data/LoadContext.h"

#include <memory>
#include <string>

/// One named level event of a dialogue: the answer text that raises it, and what the designer wired to it.
/// Copies share the event, as the event bus does while the name is registered.
class EventDictionaryElement {
public:
    std::string Name;
    std::shared_ptr<Engine::SceneEvent<>> Event = std::make_shared<Engine::SceneEvent<>>();

    EventDictionaryElement() = default;
    /// A new event without callbacks.
    explicit EventDictionaryElement(std::string name);
};

/// {"Name": "Yes", "Event": [calls]}; a missing key keeps the default.
bool ReadValue(const Engine::DataValue& value, Engine::LoadContext& context, EventDictionaryElement& out);
