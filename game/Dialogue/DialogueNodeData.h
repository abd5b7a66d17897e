#pragma once

#include "Dialogue/PhraseData.h"
#include "data/DataValue.h"
#include "data/LoadContext.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

/// The lines of one node, in speaking order; each keeps its phrase kind.
using PhraseList = std::vector<std::shared_ptr<PhraseData>>;

/// One node of a stored conversation. Its phrase list is shared, not copied, with the node built from it.
struct DialogueNodeData {
    /// Unique within the conversation.
    std::string GUID;
    /// May be empty: the node then says nothing and goes straight to its answers.
    std::shared_ptr<PhraseList> Phrases = std::make_shared<PhraseList>();
    /// Where the node sits in the authoring tool; unused while playing.
    glm::vec2 Position{0.0f};
};

/// {"GUID": "...", "Phrases": [phrases], "Position": [x, y]}; a missing key keeps its default.
bool ReadValue(const Engine::DataValue& value, Engine::LoadContext& context, DialogueNodeData& out);
