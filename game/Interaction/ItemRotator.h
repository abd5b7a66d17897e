#pragma once

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "ui/PointerEventData.h"

/// Turns the inspected item as the player drags over the inspection view: one degree per pixel.
class ItemRotator : public Engine::MonoBehaviour {
public:
    /// The object drags turn; keeps the last inspected item after the inspection ends.
    const Engine::Ref<Engine::GameObject>& TargetObject() const { return _targetObject; }
    void SetTargetObject(Engine::Ref<Engine::GameObject> target) { _targetObject = std::move(target); }

    /// Turns the target by the drag: sideways about the world's up axis, up and down about its left axis.
    void InputDelta(const Engine::PointerEventData& data);

    static void Describe(Engine::TypeBuilder<ItemRotator>& type);

private:
    Engine::Ref<Engine::GameObject> _targetObject;
};
