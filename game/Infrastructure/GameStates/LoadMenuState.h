#pragma once

#include "Infrastructure/GameStates/LoadLevelState.h"

namespace Infrastructure::Services {
class ISavedProgress;
}

namespace Infrastructure::GameStates {

/// Loads the main menu scene and fades the curtain once it is there.
class LoadMenuState final : public LoadLevelState {
public:
    using LoadLevelState::LoadLevelState;
    using LoadLevelState::Enter;

    void Enter() override;
    void Exit() override {}

protected:
    void OnLoaded() override;
    void InitGameWorld() override;

private:
    void AddSaver(Services::ISavedProgress* saver);
};

} // namespace Infrastructure::GameStates
