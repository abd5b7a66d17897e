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
    /// Not in the file: in a translated conversation, the port name of the same link in the base-language file, so
    /// that an answer raises the same level event in every language. Empty: the port name is the event's name.
    std::string EventName = {};

    /// The name of the level event this link's answer raises.
    const std::string& Event() const { return EventName.empty() ? PortName : EventName; }
};

/// {"BaseNodeGuid": "...", "PortName": "...", "TargetNodeGuid": "..."}; a missing key stays empty.
bool ReadValue(const Engine::DataValue& value, Engine::LoadContext& context, NodeLinkData& out);
