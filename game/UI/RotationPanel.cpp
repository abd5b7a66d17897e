/*
 * Passes each drag event on to the item rotator unchanged, and drops it when no rotator is set.
 */
#include "UI/RotationPanel.h"

#include "Interaction/ItemRotator.h"

namespace UI {

void RotationPanel::OnDrag(const Engine::PointerEventData& eventData) {
    if (_itemRotator)
        _itemRotator->InputDelta(eventData);
}

void RotationPanel::Describe(Engine::TypeBuilder<RotationPanel>& type) {
    type.Base<Engine::Behaviour>().Field("_itemRotator", &RotationPanel::_itemRotator);
}

} // namespace UI
