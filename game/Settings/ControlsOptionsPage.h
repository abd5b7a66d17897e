#pragma once

#include "Settings/ControlsOptions.h"
#include "core/Behaviour.h"
#include "core/Event.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "ui/Slider.h"
#include "ui/Toggle.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class InputActionAsset;
class InputActionMap;
class Selectable;
class Behaviour;
} // namespace Engine

namespace Settings {

class ControlsOptionsBindingRow;

/// The controls page of the options: look inversion for the mouse and the stick, the stick's look speed and dead
/// zone, crouching by toggle or hold, and a row per bindable control with its current key or button. Every change
/// is stored at once (ControlsOptions) and reaches a player already in the level at once (opened from the pause).
///
/// Rebinding: pressing a row waits for the next newly pressed key or mouse button (keyboard rows) or gamepad
/// button or stick (gamepad rows); Escape, the gamepad's start button, a tap, or a click on a gamepad row stops
/// waiting and keeps the old control. While it waits, the interface takes no other input. Rows whose control clashes
/// with another show their mark, and the conflict notice is shown while any clash remains.
///
/// The page is modal: while it is open, what lies beneath it cannot be selected and its shortcuts rest. The
/// d-pad and the left stick move the selection, the south button presses, and Escape or the east button goes
/// back as it is let go (closing the page: it destroys itself and `closed` is raised), so the panel beneath never
/// sees that press.
class ControlsOptionsPage : public Engine::MonoBehaviour {
public:
    ControlsOptionsPage();
    ~ControlsOptionsPage() override;

    /// The options as the page holds them (stored after every change).
    const ControlsOptions& options() const { return _options; }
    /// The page's copy of the input actions, with the player's bindings in it.
    Engine::InputActionMap* playerMap() const;
    bool Waiting() const { return _waitingRow.get() != nullptr; }

    void SetInvertMouseY(bool invert);
    void SetInvertStickY(bool invert);
    void SetCrouchHold(bool hold);
    void SetStickSensitivity(float sensitivity);
    void SetStickDeadZone(float deadZone);
    /// Every controls option and binding back to the game's defaults.
    void ResetToDefaults();
    /// Waits for a new control for the row.
    void StartRebind(ControlsOptionsBindingRow& row);
    void CancelRebind();
    /// Closes the page.
    void Back();

    /// Raised when the page closes, before it goes.
    Engine::Event<> closed;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    static void Describe(Engine::TypeBuilder<ControlsOptionsPage>& type);

private:
    void Store();
    void ShowOptions();
    void ShowBindings();
    void HoldWhatLiesBeneath();
    void ReleaseWhatLiesBeneath();
    void NavigateWithGamepad();
    bool PressedNow(bool held, bool& heldBefore) const;
    /// Control paths held now on the devices the waiting row can take.
    std::set<std::string> HeldControls() const;
    void PollRebind();
    void FinishRebind(const std::string& path);
    void SetInterfaceListening(bool listening);

    Engine::InputActionAsset* _actions = nullptr;
    Engine::Ref<Engine::Toggle> _invertMouseYToggle;
    Engine::Ref<Engine::Toggle> _invertStickYToggle;
    Engine::Ref<Engine::Toggle> _crouchHoldToggle;
    Engine::Ref<Engine::Slider> _stickSensitivitySlider;
    Engine::Ref<Engine::Slider> _stickDeadZoneSlider;
    Engine::Ref<Engine::GameObject> _conflictNotice;
    Engine::Ref<Engine::GameObject> _firstSelected;
    /// The table of the page's texts and the controls' shown names.
    std::string _stringTable = "UI";
    std::string _waitingKey = "ControlsPressKey";

    ControlsOptions _options;
    std::unique_ptr<Engine::InputActionAsset> _copy;
    std::vector<Engine::Ref<ControlsOptionsBindingRow>> _rows;
    Engine::Ref<ControlsOptionsBindingRow> _waitingRow;
    std::set<std::string> _heldBefore;
    std::vector<Engine::Ref<Engine::Selectable>> _heldSelectables;
    std::vector<Engine::Ref<Engine::Behaviour>> _heldShortcuts;
    Engine::Ref<Engine::GameObject> _selectedBefore;
    bool _showing = false;
    /// The controls' shown names follow the language.
    Engine::ListenerToken _localeListener = 0;
    bool _backHeldBefore = false;
    bool _backArmed = false;
    bool _submitHeldBefore = false;
    bool _cancelHeldBefore = false;
    bool _touchHeldBefore = false;
    bool _clickHeldBefore = false;
    glm::vec2 _navigationHeldBefore{0.0f};
};

} // namespace Settings
