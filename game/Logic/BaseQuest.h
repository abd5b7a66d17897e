#pragma once

#include "Infrastructure/Services/ISavedProgress.h"
#include "StaticData/QuestData.h"
#include "core/Behaviour.h"
#include "core/Event.h"
#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"

namespace Infrastructure::Services {
class QuestService;
}

namespace Logic {

/// Turns the state of one quest into the level's scene events: when the quest is activated or done, and when a
/// level loads with the quest already active or done in the save record.
class BaseQuest : public Engine::MonoBehaviour, public Infrastructure::Services::ISavedProgress {
public:
    /// The quest this component reflects.
    StaticData::QuestData* QuestData = nullptr;
    Engine::SceneEvent<> OnDone;
    Engine::SceneEvent<> OnActivated;

    /// Follows the quest service from now on and replays the quest's saved state.
    void LoadProgress(Infrastructure::Data::PlayerProgress& progress) override;
    /// The quest service keeps the quests; nothing to write here.
    void SaveProgress(Infrastructure::Data::PlayerProgress&) override {}
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<BaseQuest>& type) {
        type.Base<Engine::Behaviour>()
            .Field("QuestData", &BaseQuest::QuestData)
            .Field("OnDone", &BaseQuest::OnDone)
            .Field("OnActivated", &BaseQuest::OnActivated);
    }

protected:
    Infrastructure::Services::QuestService* _allQuests = nullptr;

private:
    void ListenToQuests();
    void StopListening();

    Engine::ListenerToken _questAddedListener = 0;
    Engine::ListenerToken _questDoneListener = 0;
};

} // namespace Logic
