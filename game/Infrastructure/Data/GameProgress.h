#pragma once

#include "Infrastructure/Data/ItemProgress.h"
#include "Infrastructure/Data/NoteProgress.h"
#include "Infrastructure/Data/QuestProgress.h"
#include "Infrastructure/Data/WorldData.h"
#include "StaticData/ComplexityData.h"

#include <memory>
#include <string>
#include <vector>

namespace Infrastructure::Data {

/// What the player has done in the current game. The field names are the keys of the stored form.
class GameProgress {
public:
    /// The level that was active at the last save.
    std::string CurrentScene;
    /// One entry per level name.
    std::vector<WorldData> PositionOnLevels;
    /// Each finished dialogue once.
    std::vector<int> CompletedDialogues;
    std::vector<QuestProgress> Quests;
    std::vector<NoteProgress> Notes;
    std::vector<ItemProgress> SavedItems;
    /// State of the code lock.
    std::string Code;
    bool IsLockOpen = false;
    /// The difficulty of this game, shared with the difficulty service; null until a level save stores one.
    std::shared_ptr<StaticData::ComplexityData> Complexity;
    bool ActiveSpell = true;

    /// A new game: it starts in the first level.
    GameProgress();

    /// The stored fields in their stored order: the one list that both writing and reading the record walk.
    template <typename Self, typename Visitor> static void VisitFields(Self& self, Visitor& visit) {
        visit("CurrentScene", self.CurrentScene);
        visit("PositionOnLevels", self.PositionOnLevels);
        visit("CompletedDialogues", self.CompletedDialogues);
        visit("Quests", self.Quests);
        visit("Notes", self.Notes);
        visit("SavedItems", self.SavedItems);
        visit("Code", self.Code);
        visit("IsLockOpen", self.IsLockOpen);
        visit("Complexity", self.Complexity);
        visit("ActiveSpell", self.ActiveSpell);
    }
};

} // namespace Infrastructure::Data
