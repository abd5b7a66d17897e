/*
 * Turns one pointer's press and release into button values that the base class queues for its
 * control path.
 */
#include "input/OnScreenButton.h"

namespace Engine {

void OnScreenButton::OnPointerDown(const PointerEventData& eventData) {
    if (isPressed())
        return;
    _pointerId = eventData.pointerId;
    SendValueToControl(InputValue::FromButton(true));
}

void OnScreenButton::OnPointerUp(const PointerEventData& eventData) {
    // Another finger's release must not end a press this pointer still holds.
    if (eventData.pointerId != _pointerId)
        return;
    _pointerId = NO_POINTER;
    SendValueToControl(InputValue::FromButton(false));
}

void OnScreenButton::Describe(TypeBuilder<OnScreenButton>& type) {
    type.Base<OnScreenControl>();
}

} // namespace Engine
