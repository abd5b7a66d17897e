/*
 * Routes a level exit to one of two game states: a normal level name enters LoadLevelState, while
 * the menu name resets the progress and enters UnloadLevelState. Construct has to supply both
 * collaborators first.
 */
#include "LevelEvents/NextLevel.h"

#include "core/Debug.h"
#include "GlobalConstants/LevelNames.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/GameStates/LoadLevelState.h"
#include "Infrastructure/GameStates/UnloadLevelState.h"
#include "Infrastructure/Services/ISaveLoadService.h"

void NextLevel::Construct(Infrastructure::GameStateMachine& gameStateMachine,
                          Infrastructure::Services::ISaveLoadService& saveLoadService) {
    _gameStateMachine = &gameStateMachine;
    _saveLoadService = &saveLoadService;
}

void NextLevel::LoadNextLevel(std::string levelName) {
    // Checking one pointer covers both, since Construct sets them together.
    if (!_gameStateMachine) {
        // Only the first level exit of a scene is wired by the level state.
        Engine::Debug::LogError("NextLevel on '" + Path() + "' was never constructed; only one level exit per scene "
                                "works.");
        return;
    }
    using namespace Infrastructure::GameStates;
    if (levelName != LevelNames::MENULEVEL) {
        _gameStateMachine->Enter<LoadLevelState, std::string>(std::move(levelName));
        return;
    }
    // Runs before the state change, so the unload state is entered with the progress already
    // reset.
    _saveLoadService->ResetProgress();
    _gameStateMachine->Enter<UnloadLevelState, std::string>(LevelNames::MENULEVEL);
}

void NextLevel::Describe(Engine::TypeBuilder<NextLevel>& type) {
    type.Method("LoadNextLevel", &NextLevel::LoadNextLevel);
}
