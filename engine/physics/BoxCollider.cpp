/*
 * Holds a box collider's size, hands it to the physics as a ColliderShape, and reports a new size
 * through ShapeChanged only when it differs.
 */
#include "physics/BoxCollider.h"

#include "data/TypeRegistry.h"

namespace Engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    if (_size == size)
        return;
    _size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.size = _size;
    return shape;
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>().Field("size", &BoxCollider::_size);
}

} // namespace Engine
