/*
 * Keeps a capsule's radius and end-to-end height, and builds its ColliderShape from them. Each
 * setter returns early on an equal value, so that repeating a setting every frame does not mark
 * the shape as changed.
 */
#include "physics/CapsuleCollider.h"

#include "data/TypeRegistry.h"

namespace Engine {

void CapsuleCollider::SetRadius(float radius) {
    if (_radius == radius)
        return;
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (_height == height)
        return;
    _height = height;
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.radius = _radius;
    shape.height = _height;
    return shape;
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider>().Field("radius", &CapsuleCollider::_radius).Field("height", &CapsuleCollider::_height);
}

} // namespace Engine
