#pragma once

#include "Infrastructure/GameStates/LoadLevelState.h"

namespace Infrastructure::GameStates {

/// Leaves a level through the empty scene "Unload": the player and the level's status go, then the menu or
/// (for any payload but "Menu") the stored level loads.
class UnloadLevelState final : public LoadLevelState {
public:
    static constexpr const char* UNLOAD_SCENE = "Unload";

    using LoadLevelState::LoadLevelState;

    void Enter() override {}
    void Enter(std::string payload) override;
    void Exit() override {}

private:
    void Unloaded(const std::string& loadedName);
};

} // namespace Infrastructure::GameStates
