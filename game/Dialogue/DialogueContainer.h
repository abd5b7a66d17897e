#pragma once

#include "Dialogue/DialogueNodeData.h"
#include "Dialogue/NodeLinkData.h"
#include "data/Asset.h"
#include "data/DataValue.h"
#include "data/LoadContext.h"
#include "data/TypeRegistry.h"

#include <string>
#include <string_view>
#include <vector>

/// A stored conversation: its identity, its name's localisation key, the links of its graph in authoring order
/// (the order of a node's answers) and its nodes. One file under dialogues/ per conversation and language
/// (dialogues/greeting.json, dialogues/greeting.ru.json); the asset database owns it for the run.
class DialogueContainer : public Engine::Asset {
public:
    /// Also the number written to the save record once the conversation is finished.
    int Id = 0;
    std::string DialogueName;
    std::vector<NodeLinkData> NodeLinks;
    std::vector<::DialogueNodeData> DialogueNodeData;

    /// The conversation at `path` in the language selected now: its locale variant when there is one, whose answers
    /// keep the level events of the base file. A variant whose links differ from the base file's (in number, nodes
    /// or entry) is logged and the base file is used. Null with `error` set when it cannot be loaded.
    static DialogueContainer* LoadLocalized(const std::string& path, std::string& error);

    static void Describe(Engine::TypeBuilder<DialogueContainer>& type) {
        type.Field("Id", &DialogueContainer::Id)
            .Field("DialogueName", &DialogueContainer::DialogueName)
            .Field("NodeLinks", &DialogueContainer::NodeLinks)
            .Field("DialogueNodeData", &DialogueContainer::DialogueNodeData);
    }
};

/// A dialogue field in data: the conversation's path ("dialogues/greeting.json"), read in the selected language.
bool ReadValue(const Engine::DataValue& value, Engine::LoadContext& context, DialogueContainer*& out);
