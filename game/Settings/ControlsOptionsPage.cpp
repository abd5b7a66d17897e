/*
 * Runs the controls page: it edits the options and bindings, stores each change at once, and keeps
 * what lies beneath from reacting while it is open. Awake loads the options into a private copy of
 * the input actions, and OnEnable fills the widgets and takes over the selection. Update then
 * either polls for a new control, while a row waits, or handles back and gamepad navigation.
 * `_waitingRow` decides between the two, and the ...HeldBefore flags turn held buttons into single
 * presses. Whatever is switched off on the way must be switched on again by CancelRebind,
 * FinishRebind or ReleaseWhatLiesBeneath.
 */
#include "Settings/ControlsOptionsPage.h"

#include "Player/FirstPersonController.h"
#include "Settings/ControlsOptionsBindingRow.h"
#include "Settings/ControlsOptionsBindings.h"
#include "core/Debug.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/Trace.h"
#include "input/ButtonShortcut.h"
#include "input/InputActionAsset.h"
#include "input/InputSystem.h"
#include "localization/LocalizationDatabase.h"
#include "localization/LocalizationSettings.h"
#include "ui/EventSystem.h"
#include "ui/Selectable.h"

#include <fmt/format.h>

#include <cmath>

namespace Settings {

namespace {

constexpr const char* PLAYER_ACTION_MAP = "Player";
/// Stick deflection (0..1) that counts as pushing it: one navigation step, or the stick a row is bound to.
constexpr float STICK_PUSH = 0.5f;

bool IsUnder(const Engine::Component& part, const Engine::GameObject& root) {
    // The walk starts at the component's own transform, so a component on the root itself counts
    // as under it.
    for (const Engine::Transform* at = &part.transform(); at; at = at->parent())
        if (&at->gameObject() == &root)
            return true;
    return false;
}

/// The direction the d-pad or the left stick points in: one axis only, the stronger; (0, 0) at rest.
glm::vec2 NavigationDirection(const Engine::Gamepad& pad) {
    using Engine::GamepadButton;
    // Opposite buttons cancel out: left and right together give 0.
    glm::vec2 direction(static_cast<float>(pad.IsPressed(GamepadButton::DpadRight)) -
                            static_cast<float>(pad.IsPressed(GamepadButton::DpadLeft)),
                        static_cast<float>(pad.IsPressed(GamepadButton::DpadUp)) -
                            static_cast<float>(pad.IsPressed(GamepadButton::DpadDown)));
    // The stick is read only when the d-pad gives nothing, so the d-pad wins when both are used.
    if (direction == glm::vec2(0.0f) && glm::length(pad.leftStick()) >= STICK_PUSH)
        direction = pad.leftStick();
    if (direction == glm::vec2(0.0f))
        return direction;
    // Reduced to whole steps so that directions can be compared exactly from frame to frame. A
    // stick at (0.6, 0.3) has length 0.67 and gives (1, 0); up and right together on the d-pad are
    // a tie, which goes to the vertical axis and gives (0, 1).
    return std::abs(direction.x) > std::abs(direction.y) ? glm::vec2(direction.x > 0 ? 1 : -1, 0)
                                                         : glm::vec2(0, direction.y > 0 ? 1 : -1);
}

bool IsStickAction(std::string_view action, std::string_view part) {
    // A composite part of Move, such as "up", is not a stick action: it takes a button.
    return part.empty() && (action == "Move" || action == "Look");
}

} // namespace

ControlsOptionsPage::ControlsOptionsPage() = default;
ControlsOptionsPage::~ControlsOptionsPage() = default;

// Null when there is no copy or the copy has no such map; callers have to check.
Engine::InputActionMap* ControlsOptionsPage::playerMap() const {
    return _copy ? _copy->FindActionMap(PLAYER_ACTION_MAP) : nullptr;
}

void ControlsOptionsPage::Awake() {
    // The page works on a clone, so trying out bindings leaves the shared asset alone.
    if (_actions)
        _copy = _actions->Clone();
    else
        Engine::Debug::LogError(Path() + ": ControlsOptionsPage has no '_actions' input asset; it shows no bindings.");
    _options = ControlsOptions::Load();
    if (_copy)
        _options.ApplyTo(*_copy);
    std::vector<ControlsOptionsBindingRow*> rows;
    // The rows are collected once, here; a row added to the page later is not shown or refreshed.
    gameObject().GetComponentsInChildren(rows, true);
    for (ControlsOptionsBindingRow* row : rows)
        _rows.emplace_back(row);
}

void ControlsOptionsPage::OnEnable() {
    // Done before the selection moves to the page, so that nothing beneath can still be used by
    // the time the page has the focus.
    HoldWhatLiesBeneath();
    ShowOptions();
    ShowBindings();
    // A key or button already held when the page opens (the press that opened it) does nothing here.
    if (Engine::InputSystem* input = Engine::InputSystem::Current()) {
        // Escape feeds both flags, because it serves as back when no row waits and as cancel when
        // one does.
        const bool escape = input->keyboard().IsPressed(Engine::Key::Escape);
        _backHeldBefore = escape || input->gamepad().IsPressed(Engine::GamepadButton::East);
        _cancelHeldBefore = escape || input->gamepad().IsPressed(Engine::GamepadButton::Start);
        _submitHeldBefore = input->gamepad().IsPressed(Engine::GamepadButton::South);
        _touchHeldBefore = input->touchscreen().primaryTouch().press;
        _clickHeldBefore = input->mouse().IsPressed(Engine::MouseButton::Left);
        _navigationHeldBefore = NavigationDirection(input->gamepad());
    }
    if (Engine::EventSystem* events = Engine::EventSystem::current()) {
        // Remembered before the page selects its own first element, so that Back can return to it.
        _selectedBefore = events->currentSelectedGameObject();
        events->SetSelectedGameObject(_firstSelected.get());
    }
    // Control names are localized, so a change of language has to redraw the rows. The listener
    // holds `this` and must be removed in OnDisable, or it would outlive the page.
    _localeListener =
        Engine::LocalizationSettings::SelectedLocaleChanged.Add([this](const Engine::Locale&) { ShowBindings(); });
    const Engine::Locale* locale = Engine::LocalizationSettings::SelectedLocale();
    Engine::Trace::Write("controls_page_opened", {{"language", locale ? locale->Identifier : std::string()}});
}

void ControlsOptionsPage::OnDisable() {
    Engine::LocalizationSettings::SelectedLocaleChanged.Remove(_localeListener);
    _localeListener = 0;
    // A waiting row has switched the event systems off. Without this cancel they would stay off
    // after the page is gone.
    if (_waitingRow)
        CancelRebind();
    ReleaseWhatLiesBeneath();
}

// --- options ------------------------------------------------------------------------------------------------

void ControlsOptionsPage::Store() {
    // The copy is the source of truth for bindings, so its overrides replace the text in
    // `_options` on each store. Without a copy the loaded text is kept, and saving does not lose
    // the player's bindings.
    if (_copy)
        _options.bindings = _copy->SaveBindingOverridesAsJson();
    // Saved before the players are told, so a player that reads the stored options finds the new
    // values.
    _options.Save();
    // Opened from the pause, the page changes how the player in the level steers at once.
    for (Player::FirstPersonController* player :
         Engine::World::Current().FindObjectsOfType<Player::FirstPersonController>())
        player->ApplyControlsOptions();
}

void ControlsOptionsPage::SetInvertMouseY(bool invert) {
    // ShowOptions is filling the widgets, and a callback from them is not the player's choice;
    // storing it would overwrite the options being shown.
    if (_showing)
        return;
    _options.invertMouseY = invert;
    Store();
    Engine::Trace::Write("controls_option_changed", {{"name", ControlsOptions::INVERT_MOUSE_Y}, {"value", invert}});
}

void ControlsOptionsPage::SetInvertStickY(bool invert) {
    if (_showing)
        return;
    _options.invertStickY = invert;
    Store();
    Engine::Trace::Write("controls_option_changed", {{"name", ControlsOptions::INVERT_STICK_Y}, {"value", invert}});
}

void ControlsOptionsPage::SetCrouchHold(bool hold) {
    if (_showing)
        return;
    _options.crouchHold = hold;
    Store();
    Engine::Trace::Write("controls_option_changed", {{"name", ControlsOptions::CROUCH_HOLD}, {"value", hold}});
}

void ControlsOptionsPage::SetStickSensitivity(float sensitivity) {
    if (_showing)
        return;
    // Clamped here as well as in the slider's range, since the method can be called by name with
    // any number: 5 is kept as 4. The trace below reports the clamped value.
    _options.stickSensitivity =
        std::clamp(sensitivity, ControlsOptions::MIN_STICK_SENSITIVITY, ControlsOptions::MAX_STICK_SENSITIVITY);
    Store();
    Engine::Trace::Write("controls_option_changed",
                         {{"name", ControlsOptions::STICK_SENSITIVITY}, {"value", _options.stickSensitivity}});
}

void ControlsOptionsPage::SetStickDeadZone(float deadZone) {
    if (_showing)
        return;
    // The same rule as for the sensitivity: 0.6 is kept as 0.5.
    _options.stickDeadZone =
        std::clamp(deadZone, ControlsOptions::MIN_STICK_DEAD_ZONE, ControlsOptions::MAX_STICK_DEAD_ZONE);
    Store();
    Engine::Trace::Write("controls_option_changed",
                         {{"name", ControlsOptions::STICK_DEAD_ZONE}, {"value", _options.stickDeadZone}});
}

void ControlsOptionsPage::ResetToDefaults() {
    // A waiting row would otherwise go on listening and could put a new binding on top of the
    // defaults.
    if (_waitingRow)
        CancelRebind();
    _options = ControlsOptions();
    // This has to come before Store, which reads the bindings back from the copy: overrides still
    // in it would be saved again and undo the reset.
    if (_copy)
        _copy->RemoveAllBindingOverrides();
    Store();
    ShowOptions();
    ShowBindings();
    Engine::Trace::Write("controls_reset");
}

void ControlsOptionsPage::ShowOptions() {
    // Setting a slider's range may move its value and call back; the options stay as they are meanwhile.
    _showing = true;
    if (_invertMouseYToggle)
        _invertMouseYToggle->SetIsOnWithoutNotify(_options.invertMouseY);
    if (_invertStickYToggle)
        _invertStickYToggle->SetIsOnWithoutNotify(_options.invertStickY);
    if (_crouchHoldToggle)
        _crouchHoldToggle->SetIsOnWithoutNotify(_options.crouchHold);
    if (_stickSensitivitySlider) {
        // The range goes in before the value, so that the value is not held to the range the
        // slider had before. A sensitivity of 3 would not fit a slider still set to 0..1.
        _stickSensitivitySlider->SetMinValue(ControlsOptions::MIN_STICK_SENSITIVITY);
        _stickSensitivitySlider->SetMaxValue(ControlsOptions::MAX_STICK_SENSITIVITY);
        _stickSensitivitySlider->SetValueWithoutNotify(_options.stickSensitivity);
    }
    if (_stickDeadZoneSlider) {
        _stickDeadZoneSlider->SetMinValue(ControlsOptions::MIN_STICK_DEAD_ZONE);
        _stickDeadZoneSlider->SetMaxValue(ControlsOptions::MAX_STICK_DEAD_ZONE);
        _stickDeadZoneSlider->SetValueWithoutNotify(_options.stickDeadZone);
    }
    _showing = false;
}

void ControlsOptionsPage::ShowBindings() {
    const Engine::InputActionMap* map = playerMap();
    bool anyConflict = false;
    for (const Engine::Ref<ControlsOptionsBindingRow>& row : _rows) {
        // A row may have been destroyed since Awake collected it.
        if (!row)
            continue;
        const int index =
            map ? ControlsOptionsBindings::FindSlot(*map, row->action(), row->part(), row->group(), row->occurrence())
                : -1;
        // No map, or no binding that fits the row's slot: the row shows a dash and takes no part
        // in the conflict notice.
        if (index < 0) {
            row->Show("—", false);
            continue;
        }
        // The check covers the whole map, so a row is also marked when it clashes with a binding
        // that has no row of its own.
        const bool conflict = ControlsOptionsBindings::HasConflict(*map, static_cast<std::size_t>(index));
        anyConflict = anyConflict || conflict;
        row->Show(ControlsOptionsBindings::DisplayName(map->bindings()[static_cast<std::size_t>(index)], _stringTable),
                  conflict);
    }
    // The notice follows the rows just shown, so it goes away as soon as the last marked row is
    // clean.
    if (_conflictNotice)
        _conflictNotice->SetActive(anyConflict);
}

// --- the page above the rest ------------------------------------------------------------------------------------

void ControlsOptionsPage::HoldWhatLiesBeneath() {
    Engine::World& world = Engine::World::Current();
    // Only what is interactable now is switched off and remembered. A control that was already off
    // is not in the list, so closing the page does not switch it on by mistake.
    for (Engine::Selectable* selectable : world.FindObjectsOfType<Engine::Selectable>())
        if (!IsUnder(*selectable, gameObject()) && selectable->interactable()) {
            selectable->SetInteractable(false);
            _heldSelectables.emplace_back(*selectable);
        }
    // Shortcuts get the same treatment through their enabled flag, since they could answer to a
    // button without being selected.
    for (Engine::ButtonShortcut* shortcut : world.FindObjectsOfType<Engine::ButtonShortcut>())
        if (!IsUnder(*shortcut, gameObject()) && shortcut->enabled()) {
            shortcut->SetEnabled(false);
            _heldShortcuts.emplace_back(*shortcut);
        }
}

void ControlsOptionsPage::ReleaseWhatLiesBeneath() {
    // The references are checked because an object may have been destroyed while the page was
    // open.
    for (const Engine::Ref<Engine::Selectable>& selectable : _heldSelectables)
        if (selectable)
            selectable->SetInteractable(true);
    for (const Engine::Ref<Engine::Behaviour>& shortcut : _heldShortcuts)
        if (shortcut)
            shortcut->SetEnabled(true);
    // With the lists empty a second call does nothing, which matters because both Back and
    // OnDisable release.
    _heldSelectables.clear();
    _heldShortcuts.clear();
}

void ControlsOptionsPage::Back() {
    // The event systems must be listening again before the selection is handed back below.
    if (_waitingRow)
        CancelRebind();
    Engine::Trace::Write("controls_page_closed");
    // The controls beneath become usable before one of them is selected again. No save is needed
    // on the way out, as each change was stored when it was made.
    ReleaseWhatLiesBeneath();
    if (Engine::EventSystem* events = Engine::EventSystem::current())
        events->SetSelectedGameObject(_selectedBefore.get());
    // Listeners are told before the page's object is given up for destruction.
    closed.Invoke();
    Engine::World::Current().Destroy(gameObject());
}

// --- every frame --------------------------------------------------------------------------------------------

bool ControlsOptionsPage::PressedNow(bool held, bool& heldBefore) const {
    // True only on the frame where the state goes from up to down. The flag is written on each
    // call, so it must be called once per frame for each flag: a second call in the same frame
    // would miss the press.
    const bool pressed = held && !heldBefore;
    heldBefore = held;
    return pressed;
}

void ControlsOptionsPage::Update() {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    if (!input)
        return;
    const bool backHeld =
        input->keyboard().IsPressed(Engine::Key::Escape) || input->gamepad().IsPressed(Engine::GamepadButton::East);
    // Worked out by hand instead of with PressedNow, because the release is needed as well as the
    // press.
    const bool backPressed = backHeld && !_backHeldBefore;
    const bool backReleased = !backHeld && _backHeldBefore;
    _backHeldBefore = backHeld;
    // Cancel acts on the press, unlike back. East is left out here so that it can be given to a
    // gamepad row.
    const bool cancel = PressedNow(input->keyboard().IsPressed(Engine::Key::Escape) ||
                                       input->gamepad().IsPressed(Engine::GamepadButton::Start),
                                   _cancelHeldBefore);
    // Both are read before the branch on the waiting row, so the flags stay up to date whether or
    // not a row waits.
    const bool tapped = PressedNow(input->touchscreen().primaryTouch().press, _touchHeldBefore);
    const bool clicked = PressedNow(input->mouse().IsPressed(Engine::MouseButton::Left), _clickHeldBefore);
    // Back goes on the release of a press made while nothing waits, so the page behind does not see the same
    // press still held and go back as well.
    if (backPressed)
        _backArmed = !_waitingRow;
    // Example: Escape pressed while a row waits cancels the wait at once, but the press was not
    // armed, so letting go of Escape does not close the page too. It takes a second press and
    // release.
    const bool back = backReleased && _backArmed;
    if (backReleased)
        _backArmed = false;
    if (_waitingRow) {
        // A finger has no key to give, nor has a mouse a gamepad button: a tap, or a click on a gamepad row, stops
        // waiting as Escape does.
        const bool gamepadRow = _waitingRow->group() == ControlsOptionsBindings::GAMEPAD;
        if (cancel || tapped || (clicked && gamepadRow))
            CancelRebind();
        else
            PollRebind();
        // Navigation and back are skipped for the whole frame, even if the wait has just ended
        // above.
        return;
    }
    if (back) {
        Back();
        return;
    }
    NavigateWithGamepad();
}

void ControlsOptionsPage::NavigateWithGamepad() {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    Engine::EventSystem* events = Engine::EventSystem::current();
    if (!input || !events)
        return;
    const glm::vec2 direction = NavigationDirection(input->gamepad());
    // One step per push: holding a direction does not repeat. Going from right straight to up
    // counts as a new push, with no need to pass through rest.
    if (direction != glm::vec2(0.0f) && direction != _navigationHeldBefore) {
        // Only one axis is ever non-zero here, so the order of the tests does not matter.
        const Engine::MoveDirection move = direction.x > 0   ? Engine::MoveDirection::Right
                                           : direction.x < 0 ? Engine::MoveDirection::Left
                                           : direction.y > 0 ? Engine::MoveDirection::Up
                                                             : Engine::MoveDirection::Down;
        events->Navigate(move);
    }
    // Stored at rest too, so that pushing the same way again after letting go makes another step.
    _navigationHeldBefore = direction;
    if (PressedNow(input->gamepad().IsPressed(Engine::GamepadButton::South), _submitHeldBefore))
        events->Submit();
}

// --- rebinding ----------------------------------------------------------------------------------------------

void ControlsOptionsPage::StartRebind(ControlsOptionsBindingRow& row) {
    // One row waits at a time; a request made meanwhile is ignored.
    if (_waitingRow || !playerMap())
        return;
    // Set before HeldControls is called, which reads the row's group and action to know which
    // controls to look at.
    _waitingRow = row;
    // Whatever is down at this moment, such as the button that pressed the row, is not taken as
    // the answer until it has been released and pressed again.
    _heldBefore = HeldControls();
    row.Show(Engine::LocalizationDatabase::GetLocalizedString(_stringTable, _waitingKey), false);
    SetInterfaceListening(false);
    Engine::Trace::Write("controls_rebind_waiting",
                         {{"action", row.action()}, {"part", row.part()}, {"group", row.group()}});
}

void ControlsOptionsPage::CancelRebind() {
    // Kept in a local because the member is cleared first, while the trace at the end still needs
    // the row's names.
    const Engine::Ref<ControlsOptionsBindingRow> row = _waitingRow;
    _waitingRow = nullptr;
    SetInterfaceListening(true);
    // Puts the control's name back where the waiting text stood.
    ShowBindings();
    if (row)
        Engine::Trace::Write("controls_rebind_cancelled", {{"action", row->action()}, {"part", row->part()}});
}

std::set<std::string> ControlsOptionsPage::HeldControls() const {
    std::set<std::string> held;
    Engine::InputSystem* input = Engine::InputSystem::Current();
    // Without a waiting row there is no group to choose controls by, so nothing counts as held.
    if (!input || !_waitingRow)
        return held;
    if (_waitingRow->group() == ControlsOptionsBindings::KEYBOARD_MOUSE) {
        // Escape is left out because it cancels the wait and so can never be assigned.
        for (const auto& key : Engine::KeyNames().entries())
            if (key.value != Engine::Key::Escape && input->keyboard().IsPressed(key.value))
                held.insert(fmt::format("<Keyboard>/{}", key.name));
        for (const auto& button : Engine::MouseButtonNames().entries())
            if (input->mouse().IsPressed(button.value))
                held.insert(fmt::format("<Mouse>/{}", button.name));
        return held;
    }
    const Engine::Gamepad& pad = input->gamepad();
    // A stick action accepts only a whole stick, pushed at least halfway; buttons are ignored for
    // it. The result is a path such as "<Gamepad>/leftStick".
    if (IsStickAction(_waitingRow->action(), _waitingRow->part())) {
        if (glm::length(pad.leftStick()) >= STICK_PUSH)
            held.insert("<Gamepad>/leftStick");
        if (glm::length(pad.rightStick()) >= STICK_PUSH)
            held.insert("<Gamepad>/rightStick");
        return held;
    }
    // Start is left out for the same reason as Escape: it cancels.
    for (const auto& button : Engine::GamepadButtonNames().entries())
        if (button.value != Engine::GamepadButton::Start && pad.IsPressed(button.value))
            held.insert(fmt::format("<Gamepad>/{}", button.name));
    return held;
}

void ControlsOptionsPage::PollRebind() {
    const std::set<std::string> held = HeldControls();
    std::string pressed;
    // The set is sorted by path, and the first new control wins. If a key and a mouse button go
    // down in the same frame, the key is taken, since "<Keyboard>" sorts before "<Mouse>".
    for (const std::string& control : held)
        if (!_heldBefore.count(control)) {
            pressed = control;
            break;
        }
    // Replaced, not added to, so a control that has been let go drops out and counts as new when
    // pressed again. It is done before FinishRebind, which ends the wait.
    _heldBefore = held;
    if (!pressed.empty())
        FinishRebind(pressed);
}

void ControlsOptionsPage::FinishRebind(const std::string& path) {
    Engine::InputActionMap* map = playerMap();
    const Engine::Ref<ControlsOptionsBindingRow> row = _waitingRow;
    // The wait ends whether or not the binding can be applied, so a refused control never leaves
    // the interface switched off.
    _waitingRow = nullptr;
    SetInterfaceListening(true);
    // The slot is looked up by its names at this point; a missing map, row or slot gives -1 and
    // changes nothing.
    const int index = map && row ? ControlsOptionsBindings::FindSlot(*map, row->action(), row->part(), row->group(),
                                                                     row->occurrence())
                                 : -1;
    if (index >= 0) {
        const auto slot = static_cast<std::size_t>(index);
        // Compared with the binding's own path, not the effective one: choosing the default
        // control again is passed on as an empty path instead of an override that repeats the
        // default.
        const bool own = map->bindings()[slot].path == path;
        std::string error;
        if (map->ApplyBindingOverride(slot, own ? "" : path, error)) {
            // Stored only on success. A refused control is logged, and the earlier binding stays
            // in force.
            Store();
            Engine::Trace::Write(
                "controls_rebound",
                {{"action", row->action()}, {"part", row->part()}, {"group", row->group()}, {"path", path}});
        } else {
            Engine::Debug::LogWarning(fmt::format("{}: cannot bind {}: {}", Path(), path, error));
        }
    }
    // Run on every outcome: it replaces the waiting text, and a new binding can set or clear the
    // conflict marks of other rows.
    ShowBindings();
}

void ControlsOptionsPage::SetInterfaceListening(bool listening) {
    // While a row waits, the key it waits for must not also move the selection or press something.
    for (Engine::EventSystem* events : Engine::World::Current().FindObjectsOfType<Engine::EventSystem>(true))
        if (listening || events->enabled()) {
            // Read before the switch and set again after it, so the same element stays selected
            // whatever enabling or disabling does to the selection.
            Engine::GameObject* selected = events->currentSelectedGameObject();
            events->SetEnabled(listening);
            events->SetSelectedGameObject(selected);
        }
}

void ControlsOptionsPage::Describe(Engine::TypeBuilder<ControlsOptionsPage>& type) {
    // Only the references set up in data and the operations called by name are registered. The
    // working state, such as the copy, the rows and the held flags, is built at run time.
    // StartRebind is absent because the rows call it directly.
    type.Field("_actions", &ControlsOptionsPage::_actions)
        .Field("_invertMouseYToggle", &ControlsOptionsPage::_invertMouseYToggle)
        .Field("_invertStickYToggle", &ControlsOptionsPage::_invertStickYToggle)
        .Field("_crouchHoldToggle", &ControlsOptionsPage::_crouchHoldToggle)
        .Field("_stickSensitivitySlider", &ControlsOptionsPage::_stickSensitivitySlider)
        .Field("_stickDeadZoneSlider", &ControlsOptionsPage::_stickDeadZoneSlider)
        .Field("_conflictNotice", &ControlsOptionsPage::_conflictNotice)
        .Field("_firstSelected", &ControlsOptionsPage::_firstSelected)
        .Field("_stringTable", &ControlsOptionsPage::_stringTable)
        .Field("_waitingKey", &ControlsOptionsPage::_waitingKey)
        .Method("SetInvertMouseY", &ControlsOptionsPage::SetInvertMouseY)
        .Method("SetInvertStickY", &ControlsOptionsPage::SetInvertStickY)
        .Method("SetCrouchHold", &ControlsOptionsPage::SetCrouchHold)
        .Method("SetStickSensitivity", &ControlsOptionsPage::SetStickSensitivity)
        .Method("SetStickDeadZone", &ControlsOptionsPage::SetStickDeadZone)
        .Method("ResetToDefaults", &ControlsOptionsPage::ResetToDefaults)
        .Method("CancelRebind", &ControlsOptionsPage::CancelRebind)
        .Method("Back", &ControlsOptionsPage::Back);
}

} // namespace Settings
