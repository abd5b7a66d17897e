/*
 * Resumes play in place: Enter passes the save record to the progress participants and at once
 * switches the state machine to the game loop. No callback or later frame is involved.
 */
#include "Infrastructure/GameStates/RestartLevelState.h"

#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/GameStates/GameLoopState.h"
#include "Infrastructure/GameStates/LoadLevelState.h"
#include "Infrastructure/Services/ISaveLoadService.h"

namespace Infrastructure::GameStates {

// The scene loader is accepted but not kept, as Enter never loads a scene.
RestartLevelState::RestartLevelState(GameStateMachine& gameStateMachine, const std::shared_ptr<SceneLoader>&,
                                     std::shared_ptr<Factory::IGameFactory> gameFactory,
                                     std::shared_ptr<Services::ISaveLoadService> saveLoadService)
    : _gameStateMachine(gameStateMachine), _gameFactory(std::move(gameFactory)),
      _saveLoadService(std::move(saveLoadService)) {}

void RestartLevelState::Enter() {
    LoadLevelState::InformProgressReaders(*_gameFactory, *_saveLoadService);
    // Comes last, so that the record has been handed out before the game loop is entered.
    _gameStateMachine.Enter<GameLoopState>();
}

} // namespace Infrastructure::GameStates
