/*
 * Runs the journal as an overlay that stops game time while it is shown. Opening saves the time
 * scale and the state of the interface behind, then holds the player; closing puts all of it back.
 * Each frame Update polls the toggle action and the close controls, and then opens, closes or
 * passes gamepad steps to the event system. The controls are resolved in Awake and carry their
 * last held state from frame to frame, which opening overwrites so that old presses do not count.
 */
#include "UI/JournalPanel.h"

#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Player/FirstPersonController.h"
#include "core/Debug.h"
#include "core/Time.h"
#include "data/Trace.h"
#include "input/InputActionAsset.h"
#include "input/InputSystem.h"
#include "ui/EventSystem.h"
#include "ui/MoveDirection.h"

namespace UI {

namespace {

// Indexed in parallel with _steps, so the order here must match the one Awake fills in: 0 is up, 1
// down, 2 left, 3 right.
constexpr Engine::MoveDirection STEP_DIRECTIONS[] = {Engine::MoveDirection::Up, Engine::MoveDirection::Down,
                                                     Engine::MoveDirection::Left, Engine::MoveDirection::Right};

} // namespace

// Names are turned into controls once, so a name changed after this has no effect. The empty key
// name makes a control for the gamepad alone.
void JournalPanel::Awake() {
    _closers = {Resolve(_closeKey, _closeButton)};
    _steps = {Resolve("", _navigateUpButton), Resolve("", _navigateDownButton), Resolve("", _navigateLeftButton),
              Resolve("", _navigateRightButton)};
    _submit = Resolve("", _submitButton);
}

// Returns false with nothing changed when there is no panel, it is already open or CanOpen
// refuses.
bool JournalPanel::TryOpen() {
    if (!_panel || IsOpen() || !CanOpen())
        return false;
    // Saved before the zero is written; in the other order Close would restore 0 and leave the
    // game stopped. CanOpen has already refused a scale of 0 or less, so the saved value is
    // positive.
    _timeScaleBefore = Engine::Time::timeScale();
    Engine::Time::SetTimeScale(0.0f);
    _panel->SetActive(true);
    _hold.Hold(&gameObject());
    if (_interfaceBehind) {
        // Remembered so that an interface that was already not interactable stays so after
        // closing.
        _behindWasInteractable = _interfaceBehind->interactable();
        _interfaceBehind->SetInteractable(false);
    }
    // Keys held as the journal opens do not close it or press anything.
    for (std::vector<Control>* controls : {&_closers, &_steps})
        for (Control& control : *controls)
            control.wasHeld = Held(control);
    _submit.wasHeld = Held(_submit);
    ShowNotes();
    Engine::Trace::Write("journal", {{"open", true}});
    return true;
}

// Does nothing unless open, so a second call cannot write an old time scale over one set since.
void JournalPanel::Close() {
    if (!IsOpen())
        return;
    _panel->SetActive(false);
    _hold.Release();
    if (_interfaceBehind)
        _interfaceBehind->SetInteractable(_behindWasInteractable);
    Engine::Time::SetTimeScale(_timeScaleBefore);
    Engine::Trace::Write("journal", {{"open", false}});
}

void JournalPanel::Toggle() {
    if (IsOpen())
        Close();
    else
        Open();
}

void JournalPanel::ShowNotes() {
    ShowPage(false);
    Select(_notesTab);
}

void JournalPanel::ShowQuests() {
    ShowPage(true);
    Select(_questsTab);
}

void JournalPanel::Update() {
    // Both are read before any branch, so the close controls' held states stay current while the
    // journal is closed too.
    const bool toggled = TogglePressed();
    const bool closed = AnyPressed(_closers);
    if (!IsOpen()) {
        if (toggled)
            Open();
        // Returning here keeps the press that opened the journal from also closing it in the same
        // frame.
        return;
    }
    if (toggled || closed) {
        Close();
        return;
    }
    NavigateByGamepad();
}

// Destruction while open gives back the player and the time scale, which outlive this object;
// otherwise the game would stay stopped.
void JournalPanel::OnDestroy() {
    if (IsOpen()) {
        _hold.Release();
        Engine::Time::SetTimeScale(_timeScaleBefore);
    }
}

// Pages and tab marks switch together, so one page shows at a time; each of the four references
// may be absent.
void JournalPanel::ShowPage(bool quests) {
    _showingQuests = quests;
    if (_notesPage)
        _notesPage->SetActive(!quests);
    if (_questsPage)
        _questsPage->SetActive(quests);
    if (_notesTabMark)
        _notesTabMark->SetActive(!quests);
    if (_questsTabMark)
        _questsTabMark->SetActive(quests);
}

void JournalPanel::Select(const Engine::Ref<Engine::Button>& button) {
    Engine::EventSystem* events = Engine::EventSystem::current();
    if (events && button)
        events->SetSelectedGameObject(&button->gameObject());
}

void JournalPanel::NavigateByGamepad() {
    Engine::EventSystem* events = Engine::EventSystem::current();
    // Pressed comes before the test of events so that the held states advance even without an
    // event system. A button held for 30 frames moves the selection once, on the first.
    for (std::size_t i = 0; i < _steps.size(); ++i)
        if (Pressed(_steps[i]) && events)
            events->Navigate(STEP_DIRECTIONS[i]);
    if (Pressed(_submit) && events)
        events->Submit();
}

// An input on this object or above it wins; otherwise the factory's current player is searched,
// and the result is null when there is no player.
Engine::PlayerInput* JournalPanel::FindPlayerInput() const {
    if (auto* above = gameObject().GetComponentInParent<Engine::PlayerInput>())
        return above;
    auto* factory =
        Infrastructure::Services::ServiceLocator::Container().GetService<Infrastructure::Factory::IGameFactory>();
    const Engine::Ref<Engine::GameObject> player = factory ? factory->Player() : Engine::Ref<Engine::GameObject>();
    return player ? player->GetComponentInChildren<Engine::PlayerInput>() : nullptr;
}

bool JournalPanel::TogglePressed() {
    if (!_playerInput)
        _playerInput = FindPlayerInput();
    // The player's own copy of the actions, looked up each frame: the copy is replaced when its asset is.
    Engine::InputActionAsset* actions = _playerInput ? _playerInput->actions() : nullptr;
    if (!actions)
        return false;
    const Engine::InputAction* action = actions->FindAction(_toggleAction);
    if (!action) {
        // This runs every frame, so the flag limits the error to one log entry.
        if (!_missingActionReported)
            Engine::Debug::LogError(Path() + ": the player's input actions have no action '" + _toggleAction +
                                    "' (JournalPanel._toggleAction); the journal opens only by its button");
        _missingActionReported = true;
        return false;
    }
    return action->WasPressedThisFrame();
}

bool JournalPanel::CanOpen() const {
    if (Engine::Time::timeScale() <= 0.0f)
        return false;
    // Another panel on screen (pause, death, inspection, code lock) holds the pointer free.
    if (Engine::InputSystem* input = Engine::InputSystem::Current(); input && input->cursor().releases() > 0)
        return false;
    auto* factory =
        Infrastructure::Services::ServiceLocator::Container().GetService<Infrastructure::Factory::IGameFactory>();
    const Engine::Ref<Engine::GameObject> player = factory ? factory->Player() : Engine::Ref<Engine::GameObject>();
    const auto* controller = player ? player->GetComponentInChildren<Player::FirstPersonController>() : nullptr;
    // Only a controller that is found and disabled blocks opening; with no player or no controller
    // the journal may still open.
    return !controller || controller->enabled();
}

// An empty name means no such input and is not an error. An unknown name is logged and leaves that
// half absent, while the other half still works.
JournalPanel::Control JournalPanel::Resolve(const std::string& keyName, const std::string& buttonName) const {
    Control control{Engine::KeyNames().Find(keyName), Engine::GamepadButtonNames().Find(buttonName), false};
    if (!keyName.empty() && !control.key)
        Engine::Debug::LogError(Path() + ": JournalPanel knows no key called '" + keyName +
                                "' (keys are named like \"j\", \"tab\", \"escape\")");
    if (!buttonName.empty() && !control.button)
        Engine::Debug::LogError(Path() + ": JournalPanel knows no gamepad button called '" + buttonName +
                                "' (\"select\", \"buttonEast\", \"dpad/up\", ...)");
    return control;
}

bool JournalPanel::Held(const Control& control) {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    if (!input)
        return false;
    return (control.key && input->keyboard().IsPressed(*control.key)) ||
           (control.button && input->gamepad().IsPressed(*control.button));
}

// True only on the frame a control goes down: held states of no, yes, yes, no give false, true,
// false, false. The call updates wasHeld, so a second call in the same frame returns false. Key
// and button share one state, so pressing one while the other is held is not a new press.
bool JournalPanel::Pressed(Control& control) {
    const bool held = Held(control);
    const bool pressed = held && !control.wasHeld;
    control.wasHeld = held;
    return pressed;
}

bool JournalPanel::AnyPressed(std::vector<Control>& controls) {
    bool any = false;
    // Every control keeps its own last state, so none is skipped.
    for (Control& control : controls)
        any = Pressed(control) || any;
    return any;
}

// Fields and methods are registered under these strings, so renaming a member here leaves its
// registered name unchanged unless the string is edited too.
void JournalPanel::Describe(Engine::TypeBuilder<JournalPanel>& type) {
    type.Base<Engine::Behaviour>()
        .Field("_panel", &JournalPanel::_panel)
        .Field("_notesPage", &JournalPanel::_notesPage)
        .Field("_questsPage", &JournalPanel::_questsPage)
        .Field("_notesTab", &JournalPanel::_notesTab)
        .Field("_questsTab", &JournalPanel::_questsTab)
        .Field("_interfaceBehind", &JournalPanel::_interfaceBehind)
        .Field("_notesTabMark", &JournalPanel::_notesTabMark)
        .Field("_questsTabMark", &JournalPanel::_questsTabMark)
        .Field("_toggleAction", &JournalPanel::_toggleAction)
        .Field("_closeKey", &JournalPanel::_closeKey)
        .Field("_closeButton", &JournalPanel::_closeButton)
        .Field("_navigateUpButton", &JournalPanel::_navigateUpButton)
        .Field("_navigateDownButton", &JournalPanel::_navigateDownButton)
        .Field("_navigateLeftButton", &JournalPanel::_navigateLeftButton)
        .Field("_navigateRightButton", &JournalPanel::_navigateRightButton)
        .Field("_submitButton", &JournalPanel::_submitButton)
        .Method("Open", &JournalPanel::Open)
        .Method("Close", &JournalPanel::Close)
        .Method("Toggle", &JournalPanel::Toggle)
        .Method("ShowNotes", &JournalPanel::ShowNotes)
        .Method("ShowQuests", &JournalPanel::ShowQuests);
}

} // namespace UI
