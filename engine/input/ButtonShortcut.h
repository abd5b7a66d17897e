#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "input/GamepadButton.h"
#include "input/Key.h"
#include "ui/Button.h"

#include <optional>
#include <string>

namespace Engine {

/// Presses a button from a keyboard key or a gamepad button, so a panel's hot keys (Escape, the gamepad's start
/// button) run exactly what clicking the button runs. Works while the button is active and interactable.
class ButtonShortcut : public Behaviour {
public:
    /// Reads the key and button names; an unknown name is an error naming the object.
    void Awake() override;
    /// A key already held when the shortcut comes on does not press it: only a new press does.
    void OnEnable() override { _wasHeld = IsHeld(); }
    void Update() override;

    static void Describe(TypeBuilder<ButtonShortcut>& type);

private:
    bool IsHeld() const;

    Ref<Button> _button;
    /// Keyboard control name (KeyNames), e.g. "escape"; empty for none.
    std::string _key;
    /// Gamepad button name (GamepadButtonNames), e.g. "start"; empty for none.
    std::string _gamepadButton;
    std::optional<Key> _keyCode;
    std::optional<GamepadButton> _padButton;
    bool _wasHeld = false;
};

} // namespace Engine
