/*
 * At start, tells the assigned player input never to switch control schemes by itself. The
 * playerInput reference must be set beforehand, as it is used unchecked.
 */
#include "Player/MobileDisableAutoSwitchControls.h"

#include "input/InputActionAsset.h"
#include "input/PlayerInput.h"

namespace Player {

void MobileDisableAutoSwitchControls::Start() {
    playerInput->SetNeverAutoSwitchControlSchemes(true);
}

void MobileDisableAutoSwitchControls::Describe(Engine::TypeBuilder<MobileDisableAutoSwitchControls>& type) {
    type.Field("playerInput", &MobileDisableAutoSwitchControls::playerInput);
}

} // namespace Player
