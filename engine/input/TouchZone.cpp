/*
 * Follows one pointer over a UI area and reports its movement through an output event. The stored
 * pointer id ties the handlers together: a press sets it, drags and releases of other pointers are
 * compared with it and dropped, and release or disabling clears it. Both ways of ending hide the
 * handle and send a zero, so listeners don't keep acting on the last delta.
 */
#include "input/TouchZone.h"

#include "core/GameObject.h"
#include "ui/RectTransform.h"

namespace Engine {

void TouchZone::Start() {
    HideHandle();
}

void TouchZone::OnDisable() {
    if (!isTracking())
        return;
    // The id is cleared before the zero goes out, so a listener that asks isTracking() already
    // gets false.
    StopTracking();
    HideHandle();
    SendOutput({0.0f, 0.0f});
}

void TouchZone::OnPointerDown(const PointerEventData& eventData) {
    if (isTracking())
        return;
    _pointerId = eventData.pointerId;
    ShowHandle(eventData.position);
}

void TouchZone::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void TouchZone::OnDrag(const PointerEventData& eventData) {
    if (eventData.pointerId == _pointerId)
        SendOutput(eventData.delta);
}

void TouchZone::OnPointerUp(const PointerEventData& eventData) {
    if (eventData.pointerId != _pointerId)
        return;
    StopTracking();
    HideHandle();
    SendOutput({0.0f, 0.0f});
}

void TouchZone::SendOutput(glm::vec2 value) {
    if (_invertXOutputValue)
        value.x = -value.x;
    if (_invertYOutputValue)
        value.y = -value.y;
    _touchZoneOutputEvent.Invoke(value * _magnitudeMultiplier);
}

void TouchZone::ShowHandle(glm::vec2 screenPosition) {
    RectTransform* handle = _handleRect.get();
    if (!handle)
        return;
    handle->gameObject().SetActive(true);
    if (const RectTransform* container = _containerRect.get()) {
        const Rect area = container->screenRect();
        // An area from (100, 50) sized (400, 200) with anchorMin (0.5, 0.5) puts the anchor at
        // (300, 150); a press at (340, 170) with scale factor 2 then gives the anchored position
        // (20, 10).
        const glm::vec2 anchor = area.min() + handle->anchorMin() * area.size();
        handle->SetAnchoredPosition((screenPosition - anchor) / container->scaleFactor());
    }
}

void TouchZone::HideHandle() {
    if (RectTransform* handle = _handleRect.get())
        handle->gameObject().SetActive(false);
}

void TouchZone::Describe(TypeBuilder<TouchZone>& type) {
    type.Field("containerRect", &TouchZone::_containerRect)
        .Field("handleRect", &TouchZone::_handleRect)
        .Field("magnitudeMultiplier", &TouchZone::_magnitudeMultiplier)
        .Field("invertXOutputValue", &TouchZone::_invertXOutputValue)
        .Field("invertYOutputValue", &TouchZone::_invertYOutputValue)
        .Field("touchZoneOutputEvent", &TouchZone::_touchZoneOutputEvent);
}

} // namespace Engine
