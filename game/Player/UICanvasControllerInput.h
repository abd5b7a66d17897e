#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

#include <glm/glm.hpp>

namespace Player {

class PlayerInputState;

/// Hands the values of the on-screen controls (the move stick, the look stick, the jump button) to the player's
/// input state, so that they reach the controller the way physical devices do.
class UICanvasControllerInput : public Engine::MonoBehaviour {
public:
    void VirtualMoveInput(glm::vec2 virtualMoveDirection);
    void VirtualLookInput(glm::vec2 virtualLookDirection);
    void VirtualJumpInput(bool virtualJumpState);

    static void Describe(Engine::TypeBuilder<UICanvasControllerInput>& type);

private:
    Engine::Ref<PlayerInputState> _playerInputState;
};

} // namespace Player
