#pragma once

#include "StaticData/CatalogueLookup.h"
#include "StaticData/QuestData.h"

#include <vector>

/// Every quest record of the game, in order.
class QuestList : public Engine::Asset {
public:
    std::vector<StaticData::QuestData*> Quests;

    auto begin() const { return Quests.begin(); }
    auto end() const { return Quests.end(); }
    StaticData::QuestData* FindById(int id) const { return StaticData::FindById(Quests, id); }
    /// Authoring command: empties the list.
    void ClearQuests() { Quests.clear(); }

    static void Describe(Engine::TypeBuilder<QuestList>& type) { type.Field("Quests", &QuestList::Quests); }
};
