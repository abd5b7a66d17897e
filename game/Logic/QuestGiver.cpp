/*
 * Forwards quest calls from level events to the quest service, which is looked up at start-up or,
 * failing that, by the first call that needs it. Both operations go through Quests(), so a missing
 * service is logged there and the call is dropped.
 */
#include "Logic/QuestGiver.h"

#include "Infrastructure/Services/QuestService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "core/Debug.h"

namespace Logic {

using Infrastructure::Services::QuestService;
using Infrastructure::Services::ServiceLocator;

void QuestGiver::Start() {
    _allQuests = ServiceLocator::Container().GetService<QuestService>();
}

void QuestGiver::AddQuest(StaticData::QuestData* questData) {
    if (QuestService* quests = Quests())
        quests->ActivateQuest(questData);
}

void QuestGiver::DoneQuest(StaticData::QuestData* questData) {
    if (QuestService* quests = Quests())
        quests->DoneQuest(questData);
}

QuestService* QuestGiver::Quests() {
    // Level data may call before the first frame (from another component's start-up).
    if (!_allQuests)
        _allQuests = ServiceLocator::Container().GetService<QuestService>();
    // A failed lookup is not remembered, so the next quest call tries again.
    if (!_allQuests)
        Engine::Debug::LogError(Path() + ": QuestGiver found no QuestService; the quest call is lost");
    return _allQuests;
}

} // namespace Logic
