#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "ui/Button.h"

#include <string>

namespace Engine {

/// Presses a button from a keyboard key or a gamepad button, so a panel's hot keys (Escape, the gamepad's start
/// button) run exactly what clicking the button runs. Works while the button is active and interactable.
class ButtonShortcut : public Behaviour {
public:
    /// A key already held when the shortcut comes on does not press it: only a new press does.
    void OnEnable() override { _wasHeld = IsHeld(); }
    void Update() override;

    static void Describe(TypeBuilder<ButtonShortcut>& type);

private:
    bool IsHeld() const;

    Ref<Button> _button;
    /// Keyboard control name, e.g. "escape"; empty for none.
    std::string _key;
    /// Gamepad button name, e.g. "start"; empty for none.
    std::string _gamepadButton;
    bool _wasHeld = false;
};

} // namespace Engine
