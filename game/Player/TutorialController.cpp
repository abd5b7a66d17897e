/*
 * Finds the Tutorial on the player that the game factory provides, raises its start event, and
 * forwards later steps to it. LoadProgress has to run first, since it sets the reference that
 * Raise depends on.
 */
#include "Player/TutorialController.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ServiceLocator.h"

namespace Player {

void TutorialController::LoadProgress(Infrastructure::Data::PlayerProgress&) {
    _gameFactory = Infrastructure::Services::ServiceLocator::Container().Require<Infrastructure::Factory::IGameFactory>(
        "TutorialController on '" + Path() + "'");
    if (!_gameFactory)
        return;
    Engine::Ref<Engine::GameObject> player = _gameFactory->Player();
    // The search includes the player's children, and a missing player ends in the same error as a
    // missing Tutorial.
    _tutorial = player ? player->GetComponentInChildren<Tutorial>() : nullptr;
    if (!_tutorial) {
        Engine::Debug::LogError("TutorialController on '" + Path() + "': the player has no Tutorial.");
        return;
    }
    if (_tutorial->OnStartTutorial.HasListeners())
        _tutorial->OnStartTutorial.Invoke();
}

// The step is a pointer to a Tutorial member, so one method serves all the events. Until a
// Tutorial has been found, the call does nothing.
void TutorialController::Raise(Engine::SceneEvent<> Tutorial::*step) {
    if (_tutorial && ((*_tutorial).*step).HasListeners())
        ((*_tutorial).*step).Invoke();
}

void TutorialController::Describe(Engine::TypeBuilder<TutorialController>& type) {
    type.Method("ActivateLookPanel", &TutorialController::ActivateLookPanel)
        .Method("ActivateJoystick", &TutorialController::ActivateJoystick)
        .Method("ActivateInventory", &TutorialController::ActivateInventory);
}

} // namespace Player
