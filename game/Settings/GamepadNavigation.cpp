/*
 * Turns presses on the gamepad into moves and submits of the current event system, by polling in
 * each update. Button names are looked up once, at the first enable. From then on a button's state
 * is compared with the one remembered from the update before, so a held button acts once and does
 * not repeat.
 */
#include "Settings/GamepadNavigation.h"

#include "core/Debug.h"
#include "input/InputSystem.h"
#include "ui/EventSystem.h"
#include "ui/MoveDirection.h"

namespace Settings {

namespace {
// Same order as _navigateButtons: one index picks the name, the held state and the direction.
constexpr Engine::MoveDirection STEP_DIRECTIONS[] = {Engine::MoveDirection::Up, Engine::MoveDirection::Down,
                                                     Engine::MoveDirection::Left, Engine::MoveDirection::Right};
} // namespace

bool GamepadNavigation::Control::Pressed() {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    const bool held = input && button && input->gamepad().IsPressed(*button);
    const bool pressed = held && !wasHeld;
    wasHeld = held;
    return pressed;
}

void GamepadNavigation::Resolve() {
    _resolved = true;
    // An unknown name leaves the control without a button, so it never fires.
    const auto find = [this](const std::string& name) {
        std::optional<Engine::GamepadButton> button = Engine::GamepadButtonNames().Find(name);
        if (!button)
            Engine::Debug::LogError(Path() + ": GamepadNavigation knows no gamepad button called '" + name +
                                    "' (\"buttonSouth\", \"dpad/up\", ...)");
        return button;
    };
    for (std::size_t i = 0; i < _steps.size(); ++i)
        _steps[i].button = find(_navigateButtons[i]);
    _submit.button = find(_submitButton);
}

void GamepadNavigation::OnEnable() {
    if (!_resolved)
        Resolve();
    for (Control& step : _steps)
        step.wasHeld = true;
    _submit.wasHeld = true;
}

void GamepadNavigation::Update() {
    Engine::EventSystem* events = Engine::EventSystem::current();
    // Pressed() stands before the test of events so that wasHeld stays current without an event
    // system; a press made then is dropped, not delivered later.
    for (std::size_t i = 0; i < _steps.size(); ++i)
        if (_steps[i].Pressed() && events)
            events->Navigate(STEP_DIRECTIONS[i]);
    if (_submit.Pressed() && events)
        events->Submit();
}

void GamepadNavigation::Describe(Engine::TypeBuilder<GamepadNavigation>& type) {
    type.Base<Engine::Behaviour>().Field("_submitButton", &GamepadNavigation::_submitButton);
}

} // namespace Settings
