/*
 * Makes sure the save/load service holds a record, then enters the menu state.
 */
#include "Infrastructure/GameStates/LoadProgressState.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/GameStates/LoadMenuState.h"
#include "Infrastructure/Services/ISaveLoadService.h"

namespace Infrastructure::GameStates {

void LoadProgressState::Enter() {
    // Must precede the menu, whose settings controllers are handed this record.
    LoadProgressOrInitNew();
    _gameStateMachine.Enter<LoadMenuState>();
}

void LoadProgressState::LoadProgressOrInitNew() {
    std::shared_ptr<Data::PlayerProgress> stored = _saveLoadService->LoadProgress();
    // A missing save becomes a default record, so Progress() has something to return.
    _saveLoadService->SetProgress(stored ? stored : std::make_shared<Data::PlayerProgress>());
}

} // namespace Infrastructure::GameStates
