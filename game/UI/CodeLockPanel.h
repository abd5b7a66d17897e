#pragma once

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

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

    void Update() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<CodeLockPanel>& type);

private:
    void Choose(int wheel);
    void TurnChosen();
    void HoldPlayer();
    void FreePlayer();
    bool Held(const std::string& key, const std::string& button) const;
    /// Whether the control went down this frame; `wasHeld` keeps the last frame's state.
    bool Pressed(const std::string& key, const std::string& button, bool& wasHeld) const;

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

    int _chosen = 0;
    bool _previousHeld = false;
    bool _nextHeld = false;
    /// What the panel switched off on the player, to switch back on as it closes.
    std::vector<Engine::Ref<Engine::Behaviour>> _resting;
};

} // namespace UI
