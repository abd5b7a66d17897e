/*
 * Relays the quest service's events for one quest to the scene, and on load raises the event that
 * matches the saved status. LoadProgress drops old listeners, fetches the service, subscribes and
 * then walks the saved entries; OnDestroy unsubscribes.
 */
#include "Logic/BaseQuest.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Services/QuestService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "core/Debug.h"
#include "core/Ref.h"

namespace Logic {

using Infrastructure::Data::QuestProgress;
using Infrastructure::Data::QuestStatus;
using Infrastructure::Services::QuestService;
using Infrastructure::Services::ServiceLocator;

void BaseQuest::LoadProgress(Infrastructure::Data::PlayerProgress& progress) {
    // Must come before _allQuests is reassigned, as the tokens belong to the service held so far.
    // Without it a second load would leave two sets of listeners and raise each event twice.
    StopListening();
    _allQuests = ServiceLocator::Container().GetService<QuestService>();
    if (!_allQuests) {
        Engine::Debug::LogError(Path() + ": BaseQuest found no QuestService; its quest is not followed");
        return;
    }
    ListenToQuests();
    if (!QuestData) {
        Engine::Debug::LogError(Path() + ": BaseQuest has no QuestData");
        return;
    }
    for (const QuestProgress& entry : progress.GameProgress.Quests) {
        if (entry.Id != QuestData->Id)
            continue;
        // A status other than these two raises nothing.
        if (entry.Status == QuestStatus::Done)
            OnDone.Invoke();
        else if (entry.Status == QuestStatus::Active)
            OnActivated.Invoke();
    }
}

void BaseQuest::OnDestroy() {
    StopListening();
}

void BaseQuest::ListenToQuests() {
    // The service outlives levels; a listener must not reach a quest component that is gone.
    Engine::Ref<BaseQuest> self(this);
    // Live events are matched by pointer, whereas the saved entries are matched by Id.
    _questAddedListener = _allQuests->OnQuestAdded.Add([self](StaticData::QuestData* quest) {
        if (self && quest == self->QuestData)
            self->OnActivated.Invoke();
    });
    _questDoneListener = _allQuests->OnQuestDone.Add([self](StaticData::QuestData* quest) {
        if (self && quest == self->QuestData)
            self->OnDone.Invoke();
    });
}

void BaseQuest::StopListening() {
    if (!_allQuests)
        return;
    _allQuests->OnQuestAdded.Remove(_questAddedListener);
    _allQuests->OnQuestDone.Remove(_questDoneListener);
    _questAddedListener = 0;
    _questDoneListener = 0;
}

} // namespace Logic
