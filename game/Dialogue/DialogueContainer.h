#pragma once

#include "Dialogue/NodeLinkData.h"
#include "data/Asset.h"
#include "data/TypeRegistry.h"

#include <string>
#include <vector>

/// A stored conversation: its identity, its name's localisation key and the links of its graph, in authoring order
/// (the order of a node's answers).
class DialogueContainer : public Engine::Asset {
public:
    /// Also the number written to the save record once the conversation is finished.
    int Id = 0;
    std::string DialogueName;
    std::vector<NodeLinkData> NodeLinks;

    static void Describe(Engine::TypeBuilder<DialogueContainer>& type) {
        type.Field("Id", &DialogueContainer::Id)
            .Field("DialogueName", &DialogueContainer::DialogueName)
            .Field("NodeLinks", &DialogueContainer::NodeLinks);
    }
};
