#pragma once

#include "Infrastructure/GameStates/IState.h"

namespace Infrastructure {
class GameStateMachine;
namespace Services {
class ISaveLoadService;
}
} // namespace Infrastructure

namespace Infrastructure::GameStates {

/// Reads the save record at start-up (or makes a fresh one), then goes on to the main menu.
class LoadProgressState final : public IState {
public:
    LoadProgressState(GameStateMachine& gameStateMachine, Services::ISaveLoadService& saveLoadService)
        : _gameStateMachine(gameStateMachine), _saveLoadService(saveLoadService) {}

    void Enter() override;
    void Exit() override {}

private:
    void LoadProgressOrInitNew();

    GameStateMachine& _gameStateMachine;
    Services::ISaveLoadService& _saveLoadService;
};

} // namespace Infrastructure::GameStates
