/*
 * Converts a pointer's drag into a 2-vector for the base class to queue, moving the element along
 * with it. The press records the pointer and its start position, drags measure from there, and
 * release or disabling restores the rest position.
 */
#include "input/OnScreenStick.h"

#include "core/GameObject.h"
#include "ui/RectTransform.h"

namespace Engine {

void OnScreenStick::Start() {
    if (const RectTransform* rect = gameObject().GetComponent<RectTransform>()) {
        _restPosition = rect->anchoredPosition();
        _restKnown = true;
    }
}

void OnScreenStick::OnPointerDown(const PointerEventData& eventData) {
    if (isHeld())
        return;
    // A press may come before Start; the rest position must be read before a drag moves the
    // element.
    if (!_restKnown)
        Start();
    _pointerId = eventData.pointerId;
    _pressPosition = eventData.position;
}

void OnScreenStick::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void OnScreenStick::OnDrag(const PointerEventData& eventData) {
    if (eventData.pointerId != _pointerId || _movementRange <= 0.0f)
        return;
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    const float scale = rect ? rect->scaleFactor() : 1.0f;
    // Dividing by the canvas scale gives canvas units: at scale 2 and range 50, a 160-pixel drag
    // is 80 units, clamped to 50 and sent as 1.
    glm::vec2 offset = (eventData.position - _pressPosition) / scale;
    if (glm::length(offset) > _movementRange)
        offset = glm::normalize(offset) * _movementRange;
    if (rect)
        rect->SetAnchoredPosition(_restPosition + offset);
    SendValueToControl(InputValue::FromVector2(offset / _movementRange));
}

void OnScreenStick::OnPointerUp(const PointerEventData& eventData) {
    if (eventData.pointerId != _pointerId)
        return;
    Rest();
    SendValueToControl(DefaultValue());
}

void OnScreenStick::OnControlReleased() {
    if (isHeld())
        Rest();
}

void OnScreenStick::Rest() {
    _pointerId = NO_POINTER;
    if (RectTransform* rect = gameObject().GetComponent<RectTransform>(); rect && _restKnown)
        rect->SetAnchoredPosition(_restPosition);
}

void OnScreenStick::Describe(TypeBuilder<OnScreenStick>& type) {
    type.Base<OnScreenControl>().Field("movementRange", &OnScreenStick::_movementRange);
}

} // namespace Engine
