/*
 * Lets the state machine own, exit and destroy its states through one pointer type.
 */
#pragma once

namespace Infrastructure::GameStates {

class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

} // namespace Infrastructure::GameStates
