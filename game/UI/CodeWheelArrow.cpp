/*
 * Passes a pointer press on an arrow to its wheel as a held direction, and a release, or being
 * disabled while pressed, as zero.
 */
#include "UI/CodeWheelArrow.h"

#include "UI/CodeWheelInput.h"

namespace UI {

void CodeWheelArrow::OnPointerDown(const Engine::PointerEventData&) {
    _held = true;
    if (_wheelInput)
        _wheelInput->HoldPointer(_direction);
}

void CodeWheelArrow::OnPointerUp(const Engine::PointerEventData&) {
    _held = false;
    if (_wheelInput)
        _wheelInput->HoldPointer(0);
}

void CodeWheelArrow::OnDisable() {
    // An arrow that is not pressed leaves the wheel's pointer direction alone.
    if (_held && _wheelInput)
        _wheelInput->HoldPointer(0);
    _held = false;
}

void CodeWheelArrow::Describe(Engine::TypeBuilder<CodeWheelArrow>& type) {
    type.Base<Engine::Behaviour>()
        .Field("_wheelInput", &CodeWheelArrow::_wheelInput)
        .Field("_direction", &CodeWheelArrow::_direction);
}

} // namespace UI
