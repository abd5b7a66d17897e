#pragma once

#include "Dialogue/Answer.h"
#include "Dialogue/DialogueNodeData.h"

#include <memory>
#include <string>
#include <vector>

/// A node of a conversation as it is played: its lines, then its answers in answer order. A node without answers
/// ends the conversation.
class NodeObject {
public:
    NodeObject(std::string guid, std::shared_ptr<const PhraseList> phrases)
        : GUID(std::move(guid)), Phrases(std::move(phrases)) {}

    std::string GUID;
    std::vector<Answer> Awnsers;
    /// The stored node's own list, shared rather than copied.
    std::shared_ptr<const PhraseList> Phrases;
};
