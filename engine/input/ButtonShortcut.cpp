/*
 * Turns a held key or gamepad button into single presses of a UI button. Awake resolves the names
 * once; Update then compares the held state with that of the update before and acts only on the
 * change from up to down.
 */
#include "input/ButtonShortcut.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "input/InputSystem.h"

#include <fmt/format.h>

namespace Engine {

void ButtonShortcut::Awake() {
    _keyCode = KeyNames().Find(_key);
    _padButton = GamepadButtonNames().Find(_gamepadButton);
    if (!_key.empty() && !_keyCode)
        Debug::LogError(fmt::format("ButtonShortcut on '{}': no key is called '{}' (keys are named like \"escape\", "
                                    "\"space\", \"f\", \"upArrow\")",
                                    Path(), _key));
    if (!_gamepadButton.empty() && !_padButton)
        Debug::LogError(fmt::format("ButtonShortcut on '{}': no gamepad button is called '{}' (\"start\", "
                                    "\"buttonSouth\", \"dpad/up\", ...)",
                                    Path(), _gamepadButton));
}

void ButtonShortcut::Update() {
    const bool held = IsHeld();
    const bool pressedNow = held && !_wasHeld;
    // Stored before the button is checked, so a press made while the button is unavailable is used
    // up and does not fire later with the key still down.
    _wasHeld = held;
    if (pressedNow && _button && _button->gameObject().activeInHierarchy() && _button->IsInteractable())
        _button->Press();
}

bool ButtonShortcut::IsHeld() const {
    InputSystem* input = InputSystem::Current();
    if (!input)
        return false;
    // Both sources form one hold: adding the gamepad button while the key is down makes no second
    // press.
    return (_keyCode && input->keyboard().IsPressed(*_keyCode)) ||
           (_padButton && input->gamepad().IsPressed(*_padButton));
}

void ButtonShortcut::Describe(TypeBuilder<ButtonShortcut>& type) {
    type.Field("button", &ButtonShortcut::_button)
        .Field("key", &ButtonShortcut::_key)
        .Field("gamepadButton", &ButtonShortcut::_gamepadButton);
}

} // namespace Engine
