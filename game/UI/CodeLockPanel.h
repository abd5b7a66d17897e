#pragma once

#include "UI/PlayerHold.h"
#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "input/GamepadButton.h"
#include "input/Key.h"

#include <optional>
#include <string>
#include <vector>

namespace UI {

class CodeWheelInput;

/// The code-lock panel, opened by using the lock. While it is open the player stands still with the pointer free,
/// the keys and the d-pad work the wheels (left and right choose one, up and down turn it), and the panel's own
/// close shortcut is the only one that answers: the player's other shortcuts rest until it closes.
class CodeLockPanel : public Engine::MonoBehaviour {
public:
    bool IsOpen() const { return _panel && _panel->activeSelf(); }
    /// The wheel the keys turn, from 0.
    int ChosenWheel() const { return _chosen; }

    void Open();
    void Close();

    /// Reads the key and button names; an unknown name is an error naming the object.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<CodeLockPanel>& type);

private:
    void Choose(int wheel);
    void TurnChosen();
    /// One direction: a key and a gamepad button, either may be absent.
    struct Control {
        std::optional<Engine::Key> key;
        std::optional<Engine::GamepadButton> button;
    };
    Control Resolve(const std::string& keyName, const std::string& buttonName) const;
    bool Held(const Control& control) const;
    /// Whether the control went down this frame; `wasHeld` keeps the last frame's state.
    bool Pressed(const Control& control, bool& wasHeld) const;

    /// The screen part, off while the panel is closed.
    Engine::Ref<Engine::GameObject> _panel;
    std::vector<Engine::Ref<CodeWheelInput>> _wheels;
    /// Keyboard control names and gamepad button names of the four directions.
    std::string _previousKey = "leftArrow";
    std::string _nextKey = "rightArrow";
    std::string _upKey = "upArrow";
    std::string _downKey = "downArrow";
    std::string _previousButton = "dpad/left";
    std::string _nextButton = "dpad/right";
    std::string _upButton = "dpad/up";
    std::string _downButton = "dpad/down";

    Control _previous;
    Control _next;
    Control _up;
    Control _down;
    int _chosen = 0;
    bool _previousHeld = false;
    bool _nextHeld = false;
    /// What the panel switched off on the player, to switch back on as it closes.
    PlayerHold _hold;
};

} // namespace UI
