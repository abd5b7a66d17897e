#pragma once

#include "Infrastructure/GameStates/IState.h"

#include <memory>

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
    LoadProgressState(GameStateMachine& gameStateMachine, std::shared_ptr<Services::ISaveLoadService> saveLoadService)
        : _gameStateMachine(gameStateMachine), _saveLoadService(std::move(saveLoadService)) {}

    void Enter() override;
    void Exit() override {}

private:
    void LoadProgressOrInitNew();

    GameStateMachine& _gameStateMachine;
    std::shared_ptr<Services::ISaveLoadService> _saveLoadService;
};

} // namespace Infrastructure::GameStates
