/*
 * Turns the presses and drags of one finger into a stick value. Pointer down claims a finger by
 * its id, and drags of that id run through Follow, which stores the value, moves the handle and
 * invokes the output. Pointer up of the same id, or disabling the component while a finger is
 * held, runs through Release, which drops the claim and outputs zero.
 */
#include "Player/FixedJoystick.h"

#include "ui/PointerEventData.h"
#include "ui/RectTransform.h"

namespace Player {

void FixedJoystick::OnDisable() {
    if (_pointerId != NO_POINTER)
        Release();
}

void FixedJoystick::OnPointerDown(const Engine::PointerEventData& eventData) {
    // A second finger is ignored until the first is released, so the two cannot fight over the
    // handle.
    if (_pointerId != NO_POINTER)
        return;
    _pointerId = eventData.pointerId;
    Follow(eventData.position);
}

void FixedJoystick::OnInitializePotentialDrag(Engine::PointerEventData& eventData) {
    // Without the threshold, small movements just after the press already arrive as drags.
    eventData.useDragThreshold = false;
}

void FixedJoystick::OnDrag(const Engine::PointerEventData& eventData) {
    if (eventData.pointerId == _pointerId)
        Follow(eventData.position);
}

void FixedJoystick::OnPointerUp(const Engine::PointerEventData& eventData) {
    if (eventData.pointerId == _pointerId)
        Release();
}

void FixedJoystick::Follow(glm::vec2 screenPosition) {
    const Engine::RectTransform* background = _background.get();
    if (!background)
        return;
    const Engine::Rect area = background->screenRect();
    const glm::vec2 radius = area.size() * 0.5f;
    // An area without width or height would make the division below divide by zero.
    if (radius.x <= 0.0f || radius.y <= 0.0f)
        return;
    // With a centre at (200, 200) and a radius of 100, a touch at (250, 200) gives (0.5, 0); one
    // at (300, 300) gives (1, 1), which is scaled back to about (0.71, 0.71).
    glm::vec2 input = (screenPosition - (area.min() + radius)) / radius;
    const float length = glm::length(input);
    if (length < DeadZone)
        input = glm::vec2(0.0f);
    else if (length > 1.0f)
        input /= length;
    _input = input;
    // The radius is in screen pixels, so dividing by the scale factor brings the offset back to
    // canvas units.
    PlaceHandle(input * radius * HandleRange / background->scaleFactor());
    OutputEvent.Invoke(_input);
}

void FixedJoystick::Release() {
    _pointerId = NO_POINTER;
    _input = glm::vec2(0.0f);
    PlaceHandle(glm::vec2(0.0f));
    OutputEvent.Invoke(_input);
}

void FixedJoystick::PlaceHandle(glm::vec2 canvasOffset) {
    if (Engine::RectTransform* handle = _handle.get())
        handle->SetAnchoredPosition(canvasOffset);
}

void FixedJoystick::Describe(Engine::TypeBuilder<FixedJoystick>& type) {
    type.Field("HandleRange", &FixedJoystick::HandleRange)
        .Field("DeadZone", &FixedJoystick::DeadZone)
        .Field("OutputEvent", &FixedJoystick::OutputEvent)
        .Field("_background", &FixedJoystick::_background)
        .Field("_handle", &FixedJoystick::_handle);
}

} // namespace Player
