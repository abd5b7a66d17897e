/*
 * Passes cut-scene start and stop calls from level events to the settings component found on the
 * player. The lookup happens only in LoadProgress, so the factory must already have its player by
 * then; without a result both calls just log an error.
 */
#include "Player/CutSceneController.h"

#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Player/CutSceneSettings.h"
#include "core/Debug.h"
#include "core/GameObject.h"

namespace Player {

void CutSceneController::LoadProgress(Infrastructure::Data::PlayerProgress&) {
    _gameFactory =
        Infrastructure::Services::ServiceLocator::Container().GetService<Infrastructure::Factory::IGameFactory>();
    Engine::Ref<Engine::GameObject> player = _gameFactory ? _gameFactory->Player() : Engine::Ref<Engine::GameObject>();
    // Assigned on every load, so a missing factory or player also clears a reference from an
    // earlier one.
    _cutSceneSettings = player ? player->GetComponentInChildren<CutSceneSettings>(true) : nullptr;
}

void CutSceneController::StartCutScene() {
    if (_cutSceneSettings)
        _cutSceneSettings->StartCutScene();
    else
        Engine::Debug::LogError(Path() + ": CutSceneController has no player CutSceneSettings to start");
}

void CutSceneController::StopCutScene() {
    if (_cutSceneSettings)
        _cutSceneSettings->StopCutScene();
    else
        Engine::Debug::LogError(Path() + ": CutSceneController has no player CutSceneSettings to stop");
}

} // namespace Player
