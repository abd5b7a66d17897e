/*
 * Queues values on the current input system for one control path and remembers whether any was
 * accepted. That memory decides whether a rest value is owed when the control is disabled.
 */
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
    InputSystem* input = InputSystem::Current();
    if (input && input->QueueControlValue(_controlPath, value)) {
        _sent = true;
        return;
    }
    // One flag covers both messages, so a stick failing on every drag logs a single line.
    if (!_reportedBadPath && !input)
        Debug::LogError(fmt::format("{} on '{}' drives no control: the world has no input module", TypeName(), Path()));
    else if (!_reportedBadPath)
        Debug::LogError(fmt::format("{} on '{}': '{}' names no control it can drive (e.g. \"<Gamepad>/leftStick\", "
                                    "\"<Gamepad>/buttonSouth\")",
                                    TypeName(), Path(), _controlPath));
    _reportedBadPath = true;
}

void OnScreenControl::SendDefaultValueToControl() {
    // With nothing accepted, sending rest could overwrite a value that came from elsewhere.
    if (!_sent)
        return;
    if (InputSystem* input = InputSystem::Current())
        input->QueueControlValue(_controlPath, DefaultValue());
    _sent = false;
}

void OnScreenControl::Describe(TypeBuilder<OnScreenControl>& type) {
    type.Field("controlPath", &OnScreenControl::_controlPath);
}

} // namespace Engine
