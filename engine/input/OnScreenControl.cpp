#include "input/OnScreenControl.h"

#include "core/Debug.h"
#include "input/InputSystem.h"

#include <fmt/format.h>

namespace Engine {

void OnScreenControl::OnDisable() {
    OnControlReleased();
    SendDefaultValueToControl();
}

void OnScreenControl::SendValueToControl(const InputValue& value) {
    if (InputSystem::QueueControlValue(_controlPath, value)) {
        _sent = true;
        return;
    }
    if (!_reportedBadPath)
        Debug::LogError(fmt::format("{} on '{}': '{}' names no control it can drive (e.g. \"<Gamepad>/leftStick\", "
                                    "\"<Gamepad>/buttonSouth\")",
                                    TypeName(), Path(), _controlPath));
    _reportedBadPath = true;
}

void OnScreenControl::SendDefaultValueToControl() {
    if (!_sent)
        return;
    InputSystem::QueueControlValue(_controlPath, DefaultValue());
    _sent = false;
}

void OnScreenControl::Describe(TypeBuilder<OnScreenControl>& type) {
    type.Field("controlPath", &OnScreenControl::_controlPath);
}

} // namespace Engine
