#pragma once

#include "Infrastructure/GameStates/LoadLevelState.h"

namespace Infrastructure::Services {
class ISavedProgress;
}

namespace Infrastructure::GameStates {

/// Loads the main menu scene and fades the curtain once it is there. After a level that could not be loaded, the
/// menu puts the record back as it was and says which level failed and why.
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
    static void NoMenu(const std::string& reason);
    void AddSaver(Services::ISavedProgress* saver);
};

} // namespace Infrastructure::GameStates
