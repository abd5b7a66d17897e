#pragma once

#include "data/DataValue.h"
#include "data/LoadContext.h"

#include <string>

/// One link of a conversation graph: from a node's output port to another node. Every port but the entry
/// link's "Next" is an answer: its name is the button text and the name of the level event the answer raises.
struct NodeLinkData {
    std::string BaseNodeGuid;
    std::string PortName;
    std::string TargetNodeGuid;
};

/// {"BaseNodeGuid": "...", "PortName": "...", "TargetNodeGuid": "..."}; a missing key stays empty.
bool ReadValue(const Engine::DataValue& value, Engine::LoadContext& context, NodeLinkData& out);
