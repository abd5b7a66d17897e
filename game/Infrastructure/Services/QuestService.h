#pragma once

#include "Infrastructure/Data/QuestProgress.h"
#include "Infrastructure/Services/ISavedProgress.h"
#include "Infrastructure/Services/IService.h"
#include "Infrastructure/Services/StatusLedger.h"
#include "StaticData/QuestList.h"
#include "core/Event.h"

#include <vector>

namespace Infrastructure::Services {

/// Active and done quests, for the journal and the save record. A quest is in at most one of the two lists;
/// done is final.
class QuestService final : public IService, public ISavedProgress {
public:
    explicit QuestService(QuestList* questList);

    /// Raised when a quest becomes active (its announcement is spoken then).
    Engine::Event<StaticData::QuestData*> OnQuestAdded;
    /// Raised when a quest is done.
    Engine::Event<StaticData::QuestData*> OnQuestDone;

    /// In the order activated.
    const std::vector<StaticData::QuestData*>& ActiveQuests() const { return _activeQuests; }
    /// In the order done.
    const std::vector<StaticData::QuestData*>& DoneQuests() const { return _doneQuests; }

    /// Does nothing for a quest already active or done.
    void ActivateQuest(StaticData::QuestData* questdata);
    /// Does nothing for a quest already done; a quest never activated may be done directly.
    void DoneQuest(StaticData::QuestData* questData);
    /// Forgets the quests since the last load, and every listener, when a level is unloaded.
    void Clear();

    /// Writes active quests as Active and done ones as Done, merged into the record so that no quest goes back.
    void SaveProgress(Data::PlayerProgress& progress) override;
    /// Fills both lists from the record, once after each Clear, without raising events.
    void LoadProgress(Data::PlayerProgress& progress) override;

private:
    static bool Contains(const std::vector<StaticData::QuestData*>& quests, const StaticData::QuestData* quest);

    QuestList* _questList;
    bool _isLoaded = false;
    std::vector<StaticData::QuestData*> _activeQuests;
    std::vector<StaticData::QuestData*> _doneQuests;
    StatusLedger<Data::QuestProgress, QuestList> _ledger;
};

} // namespace Infrastructure::Services
