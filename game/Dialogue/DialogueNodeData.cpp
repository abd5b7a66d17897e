/*
 * Reads one stored node from JSON, reporting faults to the load context and continuing with the
 * remaining keys.
 */
#include "Dialogue/DialogueNodeData.h"

#include "data/FieldReaders.h"

#include <fmt/format.h>

bool ReadValue(const Engine::DataValue& value, Engine::LoadContext& context, DialogueNodeData& out) {
    if (!value.isObject()) {
        context.Error(value, "expected a node {\"GUID\", \"Phrases\", \"Position\"}, found " + value.Describe());
        return false;
    }
    bool ok = true;
    // Each read stands before `&& ok`, so it still runs after an earlier failure. Phrases are read
    // into the list that `out` already holds, so that pointer must not be null.
    for (const auto& [key, member] : value.Members()) {
        if (key == "GUID")
            ok = Engine::ReadValue(member, context, out.GUID) && ok;
        else if (key == "Phrases")
            ok = Engine::ReadValue(member, context, *out.Phrases) && ok;
        else if (key == "Position")
            ok = Engine::ReadValue(member, context, out.Position) && ok;
        else {
            context.Error(member, fmt::format("unknown key '{}' in a node (GUID, Phrases, Position)", key));
            ok = false;
        }
    }
    return ok;
}
