/*
 * Merges the ways of turning one wheel into a single direction, written to the wheel each frame.
 * Held directions from the pointer or keys are passed straight on, while drags and scrolling add
 * to a signed count of pending steps that Update spends one at a time. Disabling clears all of it.
 */
#include "UI/CodeWheelInput.h"

#include "Logic/CodeLockControlller.h"
#include "input/InputSystem.h"
#include "input/Mouse.h"
#include "ui/RectTransform.h"

#include <cmath>

namespace UI {

void CodeWheelInput::SetChosen(bool chosen) {
    if (_chosenMark)
        _chosenMark->SetActive(chosen);
    // HoldKeys reaches only the chosen wheel, so a direction left here would never be released.
    if (!chosen)
        _keyDirection = 0;
}

void CodeWheelInput::Update() {
    TakeScroll();
    // A held arrow on screen wins over the keys; pending steps wait until both are let go.
    const int held = _pointerDirection != 0 ? _pointerDirection : _keyDirection;
    if (held != 0) {
        _stepped = false;
        Turn(held);
        return;
    }
    // A single step shows the wheel a turn for one frame and then a release, so the next one steps at once again.
    if (_pendingSteps != 0 && !_stepped) {
        // Three pending steps take five frames: turn, release, turn, release, turn.
        const int direction = _pendingSteps > 0 ? 1 : -1;
        _pendingSteps -= direction;
        _stepped = true;
        Turn(direction);
        return;
    }
    _stepped = false;
    Turn(0);
}

void CodeWheelInput::OnDisable() {
    _pointerDirection = 0;
    _keyDirection = 0;
    _pendingSteps = 0;
    _stepped = false;
    _dragDistance = 0.0f;
    // Update stops with the component, so the release has to be sent from here.
    Turn(0);
}

void CodeWheelInput::OnDrag(const Engine::PointerEventData& eventData) {
    const auto* area = gameObject().GetComponent<Engine::RectTransform>();
    const float scale = area ? area->scaleFactor() : 1.0f;
    // Screen movement becomes interface units: at scale 2, a delta of 120 counts as 60.
    _dragDistance += eventData.delta.y / (scale > 0.0f ? scale : 1.0f);
    // With a step of 60, a distance of 130 gives two steps and keeps 10 for the next drag event. A
    // step of zero or less gives none instead of looping forever.
    while (std::abs(_dragDistance) >= _dragStep && _dragStep > 0.0f) {
        const int direction = _dragDistance > 0.0f ? 1 : -1;
        _dragDistance -= static_cast<float>(direction) * _dragStep;
        _pendingSteps += direction;
    }
}

void CodeWheelInput::TakeScroll() {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    if (!input)
        return;
    const Engine::Mouse& mouse = input->mouse();
    const float notches = mouse.scroll().y;
    if (notches == 0.0f)
        return;
    const auto* area = gameObject().GetComponent<Engine::RectTransform>();
    // Rounds to whole steps, halves away from zero: 0.4 gives none, 1.5 gives two.
    if (area && area->screenRect().Contains(mouse.position()))
        _pendingSteps += static_cast<int>(std::lround(notches));
}

void CodeWheelInput::Turn(int direction) {
    if (_wheel)
        _wheel->SetChangeVector({0.0f, static_cast<float>(direction)});
}

void CodeWheelInput::Describe(Engine::TypeBuilder<CodeWheelInput>& type) {
    type.Base<Engine::Behaviour>()
        .Field("_wheel", &CodeWheelInput::_wheel)
        .Field("_chosenMark", &CodeWheelInput::_chosenMark)
        .Field("_dragStep", &CodeWheelInput::_dragStep);
}

} // namespace UI
