/*
 * Freezes and resumes game time through the global time scale, and makes the menu button enter the
 * unload state with the menu level's name. Construct has to run before the button does anything.
 */
#include "Player/Pause.h"

#include "core/Debug.h"
#include "core/Time.h"
#include "GlobalConstants/LevelNames.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/GameStates/UnloadLevelState.h"

namespace Player {

void Pause::Construct(Infrastructure::GameStateMachine& gameStateMachine) {
    if (!MainMenuButton) {
        Engine::Debug::LogError("Pause on '" + Path() + "' has no MainMenuButton.");
        return;
    }
    // The listener keeps a reference to the state machine, which must outlive it. Each call to
    // Construct adds another listener.
    MainMenuButton->onClick().AddListener([&gameStateMachine] {
        gameStateMachine.Enter<Infrastructure::GameStates::UnloadLevelState, std::string>(LevelNames::MENULEVEL);
    });
}

void Pause::PauseGame() { Engine::Time::SetTimeScale(0.0f); }

// The scale returns to 1, not to whatever it was before the pause.
void Pause::ContinueGame() { Engine::Time::SetTimeScale(1.0f); }

void Pause::Describe(Engine::TypeBuilder<Pause>& type) {
    type.Field("MainMenuButton", &Pause::MainMenuButton)
        .Method("PauseGame", &Pause::PauseGame)
        .Method("ContinueGame", &Pause::ContinueGame);
}

} // namespace Player
