#include "Infrastructure/GameStates/RestartLevelState.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/GameStates/GameLoopState.h"
#include "Infrastructure/Services/ISaveLoadService.h"
#include "Infrastructure/Services/ISavedProgress.h"

namespace Infrastructure::GameStates {

RestartLevelState::RestartLevelState(GameStateMachine& gameStateMachine, const std::shared_ptr<SceneLoader>&,
                                     Factory::IGameFactory& gameFactory, Services::ISaveLoadService& saveLoadService)
    : _gameStateMachine(gameStateMachine), _gameFactory(gameFactory), _saveLoadService(saveLoadService) {}

void RestartLevelState::Enter() {
    if (Data::PlayerProgress* progress = _saveLoadService.Progress())
        for (Services::ISavedProgress* saver : _gameFactory.ProgressSavers())
            saver->LoadProgress(*progress);
    _gameStateMachine.Enter<GameLoopState>();
}

} // namespace Infrastructure::GameStates
