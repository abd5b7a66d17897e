#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"
#include "input/GamepadButton.h"

#include <array>
#include <optional>
#include <string>

namespace Settings {

/// Lets a gamepad alone work a panel of the menus: while its object is active the d-pad moves the interface's
/// selection and the south button presses the selected element, as the arrow keys and Enter do. Put it on the panel
/// itself, so it rests whenever the panel is hidden (and never turns a jump in play into a press).
class GamepadNavigation : public Engine::MonoBehaviour {
public:
    /// A button already held as the panel shows does nothing until it is let go.
    void OnEnable() override;
    void Update() override;

    static void Describe(Engine::TypeBuilder<GamepadNavigation>& type);

private:
    struct Control {
        std::optional<Engine::GamepadButton> button;
        bool wasHeld = true;
        bool Pressed();
    };
    void Resolve();

    /// Up, down, left, right.
    std::array<std::string, 4> _navigateButtons{"dpad/up", "dpad/down", "dpad/left", "dpad/right"};
    std::string _submitButton = "buttonSouth";
    std::array<Control, 4> _steps;
    Control _submit;
    bool _resolved = false;
};

} // namespace Settings
