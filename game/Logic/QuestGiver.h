#pragma once

#include "StaticData/QuestData.h"
#include "core/Behaviour.h"
#include "data/TypeRegistry.h"

namespace Infrastructure::Services {
class QuestService;
}

namespace Logic {

/// Gives and completes quests when the level's scene events ask for it, each call with its quest record.
class QuestGiver : public Engine::MonoBehaviour {
public:
    void Start() override;

    void AddQuest(StaticData::QuestData* questData);
    void DoneQuest(StaticData::QuestData* questData);

    static void Describe(Engine::TypeBuilder<QuestGiver>& type) {
        type.Base<Engine::Behaviour>()
            .Method("AddQuest", &QuestGiver::AddQuest)
            .Method("DoneQuest", &QuestGiver::DoneQuest);
    }

private:
    Infrastructure::Services::QuestService* Quests();

    Infrastructure::Services::QuestService* _allQuests = nullptr;
};

} // namespace Logic
