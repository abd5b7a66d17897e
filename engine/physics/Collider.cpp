/*
 * Ties a collider's life and settings to the physics world. Enabling adds it to the current
 * world's physics and disabling removes it; in between, setters report real changes, either to the
 * shape or to how the collider takes part. `_physics` tells whether there is a world to report to.
 */
#include "physics/Collider.h"

#include "core/World.h"
#include "data/TypeRegistry.h"
#include "physics/PhysicsWorld.h"
#include "physics/bullet/ColliderBody.h"

namespace Engine {

Collider::Collider() = default;

Collider::~Collider() {
    // Normally gone already through OnDisable; a half-destroyed collider cannot be handed to trigger callbacks.
    if (_physics)
        _physics->Remove(*this, true);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger)
        return;
    _isTrigger = isTrigger;
    MovementChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    if (_center == center)
        return;
    _center = center;
    ShapeChanged();
}

void Collider::SetKinematic(bool kinematic) {
    if (_kinematic == kinematic)
        return;
    _kinematic = kinematic;
    MovementChanged();
}

void Collider::SetMovesItself(bool movesItself) {
    if (_movesItself == movesItself)
        return;
    _movesItself = movesItself;
    MovementChanged();
}

void Collider::OnEnable() {
    // A world without physics keeps its colliders out of any; queries there say so.
    if (PhysicsWorld* physics = World::Current().Find<PhysicsWorld>())
        physics->Add(*this);
}

void Collider::OnDisable() {
    if (_physics)
        _physics->Remove(*this);
}

// Inside a world, the world is told. Outside one, a body kept from earlier is flagged, since it
// would otherwise come back with its old shape; with no body there is nothing out of date.
void Collider::ShapeChanged() {
    if (_physics)
        _physics->MarkShapeChanged(*this);
    else if (_body)
        _body->reshapeQueued = true;
}

void Collider::MovementChanged() {
    if (_physics)
        _physics->Refresh(*this);
}

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Base<Behaviour>()
        .Field("isTrigger", &Collider::_isTrigger)
        .Field("center", &Collider::_center)
        .Field("kinematic", &Collider::_kinematic);
}

} // namespace Engine
