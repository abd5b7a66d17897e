#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "ui/IDragHandler.h"

class ItemRotator;

namespace UI {

/// The drag area of the inspection view: every drag over it turns the inspected item.
class RotationPanel : public Engine::MonoBehaviour, public Engine::IDragHandler {
public:
    void OnDrag(const Engine::PointerEventData& eventData) override;

    static void Describe(Engine::TypeBuilder<RotationPanel>& type);

private:
    Engine::Ref<ItemRotator> _itemRotator;
};

} // namespace UI
