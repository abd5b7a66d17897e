#pragma once

#include "UI/PlayerHold.h"
#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "input/GamepadButton.h"
#include "input/Key.h"
#include "input/PlayerInput.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"

#include <optional>
#include <string>
#include <vector>

namespace UI {

/// The journal: its notes and quests pages behind two tabs. It opens and closes with the player's "Journal" action
/// (J, Tab and the gamepad's select button unless the player has bound others on the controls page) or a button, and
/// closes with Escape or the gamepad's east button, as every panel does. While it is open the game stands
/// still (time scale 0, the previous scale back on closing), the pointer is free, the player stands and the player's
/// other shortcuts rest; the d-pad moves the interface's selection and the south button presses the selected element,
/// as the arrow keys and Enter do.
///
/// The component sits on an object that stays active in play, so the pages behind it follow the notes and quests
/// while the journal is closed; only `_panel` is shown and hidden.
class JournalPanel : public Engine::MonoBehaviour {
public:
    bool IsOpen() const { return _panel && _panel->activeSelf(); }
    bool ShowingQuests() const { return _showingQuests; }

    /// Opens on the notes page unless the player is busy elsewhere (another panel holds the pointer, the game is
    /// paused, or the player is held); false when it stays closed.
    bool TryOpen();
    void Open() { TryOpen(); }
    void Close();
    void Toggle();
    void ShowNotes();
    void ShowQuests();

    /// Reads the key and button names; an unknown name is an error naming the object.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<JournalPanel>& type);

private:
    /// One key or gamepad button, and whether it was held last frame.
    struct Control {
        std::optional<Engine::Key> key;
        std::optional<Engine::GamepadButton> button;
        bool wasHeld = false;
    };
    Control Resolve(const std::string& keyName, const std::string& buttonName) const;
    static bool Held(const Control& control);
    static bool Pressed(Control& control);
    bool AnyPressed(std::vector<Control>& controls);
    /// Whether the player's journal action was pressed this frame.
    bool TogglePressed();
    Engine::PlayerInput* FindPlayerInput() const;
    bool CanOpen() const;
    void ShowPage(bool quests);
    void NavigateByGamepad();
    void Select(const Engine::Ref<Engine::Button>& button);

    /// The shown part; it carries the pointer release.
    Engine::Ref<Engine::GameObject> _panel;
    Engine::Ref<Engine::GameObject> _notesPage;
    Engine::Ref<Engine::GameObject> _questsPage;
    Engine::Ref<Engine::Button> _notesTab;
    Engine::Ref<Engine::Button> _questsTab;
    /// The rest of the player's interface: not interactable while the journal is open, so navigation stays on its
    /// pages. The journal's own group ignores it.
    Engine::Ref<Engine::CanvasGroup> _interfaceBehind;
    bool _behindWasInteractable = true;
    /// Shown on the tab of the page on screen.
    Engine::Ref<Engine::GameObject> _notesTabMark;
    Engine::Ref<Engine::GameObject> _questsTabMark;
    /// The action of the player's input that opens and closes it; its bindings live in the input asset, where the
    /// controls page rebinds them and checks them for clashes.
    std::string _toggleAction = "Journal";
    /// Keyboard control name (KeyNames) and gamepad button that close it.
    std::string _closeKey = "escape";
    std::string _closeButton = "buttonEast";
    std::string _navigateUpButton = "dpad/up";
    std::string _navigateDownButton = "dpad/down";
    std::string _navigateLeftButton = "dpad/left";
    std::string _navigateRightButton = "dpad/right";
    std::string _submitButton = "buttonSouth";

    /// The player's input the action is read from: the one above the journal, else the factory's player's.
    Engine::Ref<Engine::PlayerInput> _playerInput;
    bool _missingActionReported = false;
    std::vector<Control> _closers;
    /// Up, down, left, right, in MoveDirection's order of the steps below.
    std::vector<Control> _steps;
    Control _submit;
    bool _showingQuests = false;
    float _timeScaleBefore = 1.0f;
    PlayerHold _hold;
};

} // namespace UI
