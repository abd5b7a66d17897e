#pragma once

#include "Infrastructure/Services/ISavedProgress.h"
#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

namespace Infrastructure::Factory {
class IGameFactory;
}

namespace Player {

class CutSceneSettings;

/// A level's handle on the player's cut-scene state, for scripted scenes: level events call its two operations.
/// It finds the player's settings when the level hands out the save record, and leaves no trace in the record.
class CutSceneController : public Engine::MonoBehaviour, public Infrastructure::Services::ISavedProgress {
public:
    void SaveProgress(Infrastructure::Data::PlayerProgress&) override {}
    void LoadProgress(Infrastructure::Data::PlayerProgress& progress) override;

    void StartCutScene();
    void StopCutScene();

    static void Describe(Engine::TypeBuilder<CutSceneController>& type) {
        type.Base<Engine::Behaviour>()
            .Method("StartCutScene", &CutSceneController::StartCutScene)
            .Method("StopCutScene", &CutSceneController::StopCutScene);
    }

private:
    Engine::Ref<CutSceneSettings> _cutSceneSettings;
    Infrastructure::Factory::IGameFactory* _gameFactory = nullptr;
};

} // namespace Player
