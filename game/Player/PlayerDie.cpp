/*
 * Builds two actions that enter UnloadLevelState, one with the restart payload and one with the
 * menu level's name, and attaches them to the buttons when OnPlayerDie is raised. Construct must
 * run before that event, because it both fills the actions and adds the listeners.
 */
#include "Player/PlayerDie.h"

#include "data/Trace.h"
#include "GlobalConstants/LevelNames.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/GameStates/UnloadLevelState.h"

namespace Player {

using Infrastructure::GameStates::UnloadLevelState;

void PlayerDie::Construct(Infrastructure::GameStateMachine& gameStateMachine) {
    _restart = [this, &gameStateMachine] {
        // OnRestart is raised before the state change is requested, so its listeners run ahead of
        // it.
        if (OnRestart.HasListeners())
            OnRestart.Invoke();
        gameStateMachine.Enter<UnloadLevelState, std::string>(RESTART_PAYLOAD);
    };
    _toMainMenu = [&gameStateMachine] {
        gameStateMachine.Enter<UnloadLevelState, std::string>(LevelNames::MENULEVEL);
    };
    OnPlayerDie.AddListener([this] {
        Engine::Trace::Write("player_died");
        if (RestartButton)
            RestartButton->onClick().AddListener(_restart);
    });
    OnPlayerDie.AddListener([this] {
        if (MainMenuButton)
            MainMenuButton->onClick().AddListener(_toMainMenu);
    });
}

void PlayerDie::Describe(Engine::TypeBuilder<PlayerDie>& type) {
    type.Field("OnPlayerDie", &PlayerDie::OnPlayerDie)
        .Field("OnRestart", &PlayerDie::OnRestart)
        .Field("RestartButton", &PlayerDie::RestartButton)
        .Field("MainMenuButton", &PlayerDie::MainMenuButton);
}

} // namespace Player
