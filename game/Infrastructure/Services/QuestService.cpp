/*
 * Moves quests one way, from active to done, and tells listeners about each move. Both entry
 * points turn away null and repeated quests, then change the lists, write a trace and raise the
 * event last, so a listener already sees the new lists. Saving flattens the lists to id and status
 * pairs, and loading turns those back into catalogue pointers through the ledger.
 */
#include "Infrastructure/Services/QuestService.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "core/Debug.h"
#include "data/Trace.h"

#include <algorithm>

namespace Infrastructure::Services {

using Data::QuestProgress;
using Data::QuestStatus;

QuestService::QuestService(QuestList* questList) : _questList(questList), _ledger("quest", "quest list") {}

void QuestService::ActivateQuest(StaticData::QuestData* questdata) {
    if (!questdata) {
        Engine::Debug::LogError("QuestService.ActivateQuest: no quest given; nothing was activated");
        return;
    }
    // The done list is checked too, or a finished quest could become active again.
    if (Contains(_activeQuests, questdata) || Contains(_doneQuests, questdata))
        return;
    _activeQuests.push_back(questdata);
    Engine::Trace::Write("quest_added", {{"id", questdata->Id}});
    OnQuestAdded.Invoke(questdata);
}

void QuestService::DoneQuest(StaticData::QuestData* questData) {
    if (!questData) {
        Engine::Debug::LogError("QuestService.DoneQuest: no quest given; nothing was done");
        return;
    }
    if (Contains(_doneQuests, questData))
        return;
    // Erasing finds nothing when the quest was never activated, which is what allows it to be done
    // directly.
    std::erase(_activeQuests, questData);
    _doneQuests.push_back(questData);
    Engine::Trace::Write("quest_done", {{"id", questData->Id}});
    OnQuestDone.Invoke(questData);
}

void QuestService::Clear() {
    OnQuestAdded.Clear();
    OnQuestDone.Clear();
    _doneQuests.clear();
    _activeQuests.clear();
    _isLoaded = false;
}

void QuestService::SaveProgress(Data::PlayerProgress& progress) {
    std::vector<QuestProgress> entries;
    for (const StaticData::QuestData* quest : _activeQuests)
        entries.emplace_back(quest->Id, QuestStatus::Active);
    for (const StaticData::QuestData* quest : _doneQuests)
        entries.emplace_back(quest->Id, QuestStatus::Done);
    _ledger.Save(progress.GameProgress.Quests, entries);
}

void QuestService::LoadProgress(Data::PlayerProgress& progress) {
    // The ledger appends without looking for duplicates, so a second load before Clear would list
    // the saved quests twice.
    if (_isLoaded)
        return;
    _ledger.Load(progress.GameProgress.Quests, _questList, [this](const QuestProgress& entry) {
        if (entry.Status == QuestStatus::Active)
            return &_activeQuests;
        // A status other than Active or Done gives null, and the ledger then passes over the entry
        // without looking up its id.
        return entry.Status == QuestStatus::Done ? &_doneQuests : nullptr;
    });
    _isLoaded = true;
}

// Compares pointers, not ids, so both lists must hold the catalogue's own records.
bool QuestService::Contains(const std::vector<StaticData::QuestData*>& quests, const StaticData::QuestData* quest) {
    return std::find(quests.begin(), quests.end(), quest) != quests.end();
}

} // namespace Infrastructure::Services
