#pragma once

#include "Infrastructure/GameStates/IState.h"

namespace Infrastructure::GameStates {

/// A state entered with a payload (always a scene or level name in this game).
template <typename TPayload>
class IPayState : public IState {
public:
    using IState::Enter;
    virtual void Enter(TPayload payload) = 0;
};

} // namespace Infrastructure::GameStates
