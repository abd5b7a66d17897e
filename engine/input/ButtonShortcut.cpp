#include "input/ButtonShortcut.h"

#include "core/GameObject.h"
#include "input/Gamepad.h"
#include "input/InputSystem.h"
#include "input/Keyboard.h"

namespace Engine {

void ButtonShortcut::Update() {
    const bool held = IsHeld();
    const bool pressedNow = held && !_wasHeld;
    _wasHeld = held;
    if (pressedNow && _button && _button->gameObject().activeInHierarchy() && _button->IsInteractable())
        _button->Press();
}

bool ButtonShortcut::IsHeld() const {
    return (!_key.empty() && InputSystem::keyboard().IsPressed(_key)) ||
           (!_gamepadButton.empty() && InputSystem::gamepad().IsPressed(_gamepadButton));
}

void ButtonShortcut::Describe(TypeBuilder<ButtonShortcut>& type) {
    type.Field("button", &ButtonShortcut::_button)
        .Field("key", &ButtonShortcut::_key)
        .Field("gamepadButton", &ButtonShortcut::_gamepadButton);
}

} // namespace Engine
