/*
 * Reads one link of a conversation graph from a data object into a NodeLinkData. Each key is
 * matched against the three known names, and problems go to the load context while the result only
 * says whether all went well.
 */
#include "Dialogue/NodeLinkData.h"

#include "data/FieldReaders.h"

#include <fmt/format.h>

bool ReadValue(const Engine::DataValue& value, Engine::LoadContext& context, NodeLinkData& out) {
    // A value of the wrong shape is rejected before `out` is touched.
    if (!value.isObject()) {
        context.Error(value, "expected a link {\"BaseNodeGuid\", \"PortName\", \"TargetNodeGuid\"}, found " +
                                 value.Describe());
        return false;
    }
    bool ok = true;
    // The read stands before `&& ok`, so a member is still read, and its errors reported, after an
    // earlier one has failed. Written the other way round, the first failure would skip the rest.
    // A key that is absent leaves its field as the caller passed it.
    for (const auto& [key, member] : value.Members()) {
        if (key == "BaseNodeGuid")
            ok = Engine::ReadValue(member, context, out.BaseNodeGuid) && ok;
        else if (key == "PortName")
            ok = Engine::ReadValue(member, context, out.PortName) && ok;
        else if (key == "TargetNodeGuid")
            ok = Engine::ReadValue(member, context, out.TargetNodeGuid) && ok;
        else {
            // A misspelt key fails the link instead of leaving a field silently empty.
            context.Error(member,
                          fmt::format("unknown key '{}' in a link (BaseNodeGuid, PortName, TargetNodeGuid)", key));
            ok = false;
        }
    }
    return ok;
}
