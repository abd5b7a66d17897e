/*
 * Holds a sphere's radius, passes it on unscaled as a shape description and registers it as a
 * field.
 */
#include "physics/SphereCollider.h"

#include "data/TypeRegistry.h"

namespace Engine {

void SphereCollider::SetRadius(float radius) {
    // Setting the same radius again stops here, before ShapeChanged is called.
    if (_radius == radius)
        return;
    _radius = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.radius = _radius;
    return shape;
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>().Field("radius", &SphereCollider::_radius);
}

} // namespace Engine
