#include "Player/TouchControlsSwitch.h"

#include "core/GameObject.h"
#include "input/InputActionAsset.h"
#include "input/InputDevice.h"
#include "input/InputSystem.h"
#include "input/PlayerInput.h"

namespace Player {

void TouchControlsSwitch::OnEnable() {
    if (Engine::InputSystem* input = Engine::InputSystem::Current())
        _deviceUsedToken = input->deviceUsed.Add([this](Engine::InputDevice& device) { OnDeviceUsed(device); });
}

void TouchControlsSwitch::Start() {
    if (_playerInput && _playerInput->currentControlScheme() == MOBILE_SCHEME)
        ShowTouchControls();
}

void TouchControlsSwitch::Update() {
    if (_touchSeen)
        ShowTouchControls();
}

void TouchControlsSwitch::OnDisable() {
    // Components go before the world's modules: the module that took the token is still there.
    if (Engine::InputSystem* input = Engine::InputSystem::Current())
        input->deviceUsed.Remove(_deviceUsedToken);
    _deviceUsedToken = 0;
}

void TouchControlsSwitch::OnDeviceUsed(Engine::InputDevice& device) {
    // Switched on in the frame's update rather than here, in the middle of the input system's own step.
    if (device.IsA("Touchscreen"))
        _touchSeen = true;
}

void TouchControlsSwitch::ShowTouchControls() {
    if (_touchControls && !_touchControls->activeSelf())
        _touchControls->SetActive(true);
}

void TouchControlsSwitch::Describe(Engine::TypeBuilder<TouchControlsSwitch>& type) {
    type.Field("_touchControls", &TouchControlsSwitch::_touchControls)
        .Field("_playerInput", &TouchControlsSwitch::_playerInput);
}

} // namespace Player
