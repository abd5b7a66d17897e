/*
 * Passes move, look and jump values straight to the one referenced input state, storing and
 * altering nothing on the way. Describe registers the reference and the three handlers under the
 * names that data uses for them, so these strings have to stay in step with the data.
 */
#include "Player/UICanvasControllerInput.h"

#include "Player/PlayerInputState.h"

namespace Player {

void UICanvasControllerInput::VirtualMoveInput(glm::vec2 virtualMoveDirection) {
    _playerInputState->MoveInput(virtualMoveDirection);
}

void UICanvasControllerInput::VirtualLookInput(glm::vec2 virtualLookDirection) {
    _playerInputState->LookInput(virtualLookDirection);
}

void UICanvasControllerInput::VirtualJumpInput(bool virtualJumpState) {
    _playerInputState->JumpInput(virtualJumpState);
}

void UICanvasControllerInput::Describe(Engine::TypeBuilder<UICanvasControllerInput>& type) {
    type.Field("_playerInputState", &UICanvasControllerInput::_playerInputState)
        .Method("VirtualMoveInput", &UICanvasControllerInput::VirtualMoveInput)
        .Method("VirtualLookInput", &UICanvasControllerInput::VirtualLookInput)
        .Method("VirtualJumpInput", &UICanvasControllerInput::VirtualJumpInput);
}

} // namespace Player
