#pragma once

#include "Infrastructure/GameStates/IState.h"

namespace Infrastructure {
class GameStateMachine;
}

namespace Infrastructure::GameStates {

/// A level is being played; everything happens in the level's own components.
class GameLoopState final : public IState {
public:
    explicit GameLoopState(GameStateMachine& gameStateMachine) : _gameStateMachine(gameStateMachine) {}
    void Enter() override {}
    void Exit() override {}

private:
    [[maybe_unused]] GameStateMachine& _gameStateMachine;
};

} // namespace Infrastructure::GameStates
