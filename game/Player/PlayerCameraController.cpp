/*
 * Forwards a blend time to the camera brain, and registers SetBlend by name with the type data.
 * The brain reference must be assigned before SetBlend is called.
 */
#include "Player/PlayerCameraController.h"

#include "render/CameraBrain.h"

namespace Player {

void PlayerCameraController::SetBlend(float speed) {
    _cameraBrain->SetDefaultBlend(speed);
}

void PlayerCameraController::Describe(Engine::TypeBuilder<PlayerCameraController>& type) {
    type.Field("_cameraBrain", &PlayerCameraController::_cameraBrain)
        .Method("SetBlend", &PlayerCameraController::SetBlend);
}

} // namespace Player
