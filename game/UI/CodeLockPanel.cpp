/*
 * Runs the code-lock panel's input. Control names are resolved to keys and gamepad buttons once,
 * on waking; opening and closing then switch the panel object and the hold on the player together.
 * While the panel is open, each frame first looks for fresh presses of previous and next, which
 * move the choice around the ring of wheels, and then passes the held state of up and down to the
 * chosen wheel. The wheel input paces the turning itself.
 */
#include "UI/CodeLockPanel.h"

#include "UI/CodeWheelInput.h"
#include "core/Debug.h"
#include "data/Trace.h"
#include "input/InputSystem.h"

#include <algorithm>

namespace UI {

void CodeLockPanel::Awake() {
    _previous = Resolve(_previousKey, _previousButton);
    _next = Resolve(_nextKey, _nextButton);
    _up = Resolve(_upKey, _upButton);
    _down = Resolve(_downKey, _downButton);
}

void CodeLockPanel::Open() {
    // Opening twice changes nothing, so the player is held once per opening and the choice is not
    // reset midway.
    if (!_panel || _panel->activeSelf())
        return;
    _panel->SetActive(true);
    // Keys already held as the panel opens (the player was walking with the arrows) do not choose a wheel.
    _previousHeld = Held(_previous);
    _nextHeld = Held(_next);
    Choose(0);
    _hold.Hold();
    Engine::Trace::Write("code_lock_panel", {{"open", true}});
}

void CodeLockPanel::Close() {
    if (!_panel || !_panel->activeSelf())
        return;
    _panel->SetActive(false);
    _hold.Release();
    Engine::Trace::Write("code_lock_panel", {{"open", false}});
}

void CodeLockPanel::Update() {
    // Past this check the count is at least one, which the remainders below and the index in
    // TurnChosen rely on.
    if (!IsOpen() || _wheels.empty())
        return;
    const int count = static_cast<int>(_wheels.size());
    // Adding the count first keeps the left side from going negative: with four wheels, 0 becomes
    // (0 + 4 - 1) % 4 = 3.
    if (Pressed(_previous, _previousHeld))
        Choose((_chosen + count - 1) % count);
    if (Pressed(_next, _nextHeld))
        Choose((_chosen + 1) % count);
    // Runs after the choice, so a newly chosen wheel takes a held direction in the same frame.
    TurnChosen();
}

void CodeLockPanel::OnDestroy() {
    // The panel may be destroyed while open, without Close having run.
    _hold.Release();
}

void CodeLockPanel::Choose(int wheel) {
    _chosen = wheel;
    // Every wheel is told, so the one left behind drops its mark and its held key direction.
    for (int i = 0; i < static_cast<int>(_wheels.size()); ++i)
        if (_wheels[i])
            _wheels[i]->SetChosen(i == _chosen);
}

void CodeLockPanel::TurnChosen() {
    const Engine::Ref<CodeWheelInput>& wheel = _wheels[_chosen];
    if (!wheel)
        return;
    const bool up = Held(_up);
    const bool down = Held(_down);
    // Sent every frame, zero included, so letting go stops the wheel; up and down together cancel
    // out.
    wheel->HoldKeys(up == down ? 0 : (up ? 1 : -1));
}

CodeLockPanel::Control CodeLockPanel::Resolve(const std::string& keyName, const std::string& buttonName) const {
    Control control{Engine::KeyNames().Find(keyName), Engine::GamepadButtonNames().Find(buttonName)};
    if (!keyName.empty() && !control.key)
        Engine::Debug::LogError(Path() + ": CodeLockPanel knows no key called '" + keyName +
                                "' (keys are named like \"upArrow\", \"leftArrow\")");
    if (!buttonName.empty() && !control.button)
        Engine::Debug::LogError(Path() + ": CodeLockPanel knows no gamepad button called '" + buttonName +
                                "' (\"dpad/up\", \"dpad/left\", ...)");
    return control;
}

bool CodeLockPanel::Held(const Control& control) const {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    if (!input)
        return false;
    return (control.key && input->keyboard().IsPressed(*control.key)) ||
           (control.button && input->gamepad().IsPressed(*control.button));
}

bool CodeLockPanel::Pressed(const Control& control, bool& wasHeld) const {
    // Each call overwrites the stored state, so ask once per frame for each control: a second call
    // would report no press.
    const bool held = Held(control);
    const bool pressed = held && !wasHeld;
    wasHeld = held;
    return pressed;
}

void CodeLockPanel::Describe(Engine::TypeBuilder<CodeLockPanel>& type) {
    type.Base<Engine::Behaviour>()
        .Field("_panel", &CodeLockPanel::_panel)
        .Field("_wheels", &CodeLockPanel::_wheels)
        .Field("_previousKey", &CodeLockPanel::_previousKey)
        .Field("_nextKey", &CodeLockPanel::_nextKey)
        .Field("_upKey", &CodeLockPanel::_upKey)
        .Field("_downKey", &CodeLockPanel::_downKey)
        .Field("_previousButton", &CodeLockPanel::_previousButton)
        .Field("_nextButton", &CodeLockPanel::_nextButton)
        .Field("_upButton", &CodeLockPanel::_upButton)
        .Field("_downButton", &CodeLockPanel::_downButton)
        .Method("Open", &CodeLockPanel::Open)
        .Method("Close", &CodeLockPanel::Close);
}

} // namespace UI
