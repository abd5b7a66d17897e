#include "Infrastructure/Services/QuestService.h"

#include "Infrastructure/Data/DataExtentions.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "core/Debug.h"
#include "data/Trace.h"

#include <fmt/format.h>

#include <algorithm>

namespace Infrastructure::Services {

using Data::QuestProgress;
using Data::QuestStatus;

QuestService::QuestService(QuestList* questList) : _questList(questList) {}

void QuestService::ActivateQuest(StaticData::QuestData* questdata) {
    if (!questdata) {
        Engine::Debug::LogError("QuestService.ActivateQuest: no quest given; nothing was activated");
        return;
    }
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
    std::vector<QuestProgress>& saved = progress.GameProgress.Quests;
    saved = Data::DataExtentions::Union(saved, entries);
}

void QuestService::LoadProgress(Data::PlayerProgress& progress) {
    if (_isLoaded)
        return;
    for (const QuestProgress& entry : progress.GameProgress.Quests) {
        StaticData::QuestData* quest = FindQuest(entry.Id);
        if (!quest)
            continue;
        if (entry.Status == QuestStatus::Active)
            _activeQuests.push_back(quest);
        else if (entry.Status == QuestStatus::Done)
            _doneQuests.push_back(quest);
    }
    _isLoaded = true;
}

bool QuestService::Contains(const std::vector<StaticData::QuestData*>& quests, const StaticData::QuestData* quest) {
    return std::find(quests.begin(), quests.end(), quest) != quests.end();
}

StaticData::QuestData* QuestService::FindQuest(int id) const {
    StaticData::QuestData* quest = _questList ? _questList->FindById(id) : nullptr;
    if (!quest)
        Engine::Debug::LogWarning(fmt::format("The save record names quest {}, which is not in the quest list", id));
    return quest;
}

} // namespace Infrastructure::Services
