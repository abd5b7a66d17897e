/*
 * Turns the target item as the pointer is dragged, about fixed world axes, so turns already made
 * do not change the direction of a drag.
 */
#include "Interaction/ItemRotator.h"

#include "core/Transform.h"

void ItemRotator::InputDelta(const Engine::PointerEventData& data) {
    if (!_targetObject)
        return;
    Engine::Transform& target = _targetObject->transform();
    target.Rotate(glm::vec3(0.0f, 1.0f, 0.0f), -data.delta.x, Engine::Transform::Space::World);
    // A delta.y of 10 gives -10 degrees about the left axis, the same turn as +10 about (1, 0, 0).
    target.Rotate(glm::vec3(-1.0f, 0.0f, 0.0f), -data.delta.y, Engine::Transform::Space::World);
}

void ItemRotator::Describe(Engine::TypeBuilder<ItemRotator>& type) {
    type.Base<Engine::Behaviour>().Field("TargetObject", &ItemRotator::_targetObject);
}
