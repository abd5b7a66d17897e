/*
 * Creates named events and reads them from JSON, reporting each faulty key without stopping at the
 * first.
 */
#include "Dialogue/EventDictionaryElement.h"

#include "data/FieldReaders.h"

#include <fmt/format.h>

#include <utility>

EventDictionaryElement::EventDictionaryElement(std::string name) : Name(std::move(name)) {}

bool ReadValue(const Engine::DataValue& value, Engine::LoadContext& context, EventDictionaryElement& out) {
    if (!value.isObject()) {
        context.Error(value,
                      "expected a named event {\"Name\": \"...\", \"Event\": [calls]}, found " + value.Describe());
        return false;
    }
    bool ok = true;
    // The calls are read into the event object `out` already points to, so elements sharing it see
    // them too. `&& ok` comes last so that an earlier failure does not skip a read.
    for (const auto& [key, member] : value.Members()) {
        if (key == "Name")
            ok = Engine::ReadValue(member, context, out.Name) && ok;
        else if (key == "Event")
            ok = Engine::ReadValue(member, context, *out.Event) && ok;
        else {
            context.Error(member, fmt::format("unknown key '{}' in a named event (Name, Event)", key));
            ok = false;
        }
    }
    return ok;
}
