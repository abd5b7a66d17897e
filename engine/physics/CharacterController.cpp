/*
 * Moves an upright capsule through the level on request and records what came of it. Move brings
 * the physics up to date, turns the fields and the object's scale into motor settings, lets the
 * motor find where the capsule ends up, and passes the achieved movement to PhysicsWorld. Velocity
 * and collision flags are stored last, for callers to read until the next completed Move.
 */
#include "physics/CharacterController.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "data/TypeRegistry.h"
#include "physics/PhysicsWorld.h"
#include "physics/bullet/CharacterMotor.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine {

CharacterController::CharacterController() : _motor(std::make_unique<CharacterMotor>()) {}

CharacterController::~CharacterController() = default;

void CharacterController::SetHeight(float height) {
    if (_height == height)
        return;
    _height = height;
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    if (_radius == radius)
        return;
    _radius = radius;
    ShapeChanged();
}

ColliderShape CharacterController::shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.radius = _radius;
    shape.height = _height;
    shape.upright = true;
    return shape;
}

void CharacterController::OnEnable() {
    // Re-arms the warning in Move, which is logged once per enabling rather than on every call.
    _warnedInactive = false;
    Collider::OnEnable();
}

CollisionFlags CharacterController::Move(const glm::vec3& displacement) {
    if (!isActiveAndEnabled()) {
        if (!_warnedInactive)
            Debug::LogWarning(fmt::format("CharacterController on '{}': Move on a disabled controller or inactive "
                                          "object does nothing; enable it first.",
                                          Path()));
        _warnedInactive = true;
        return CollisionFlags::None;
    }
    // One NaN or infinite component would spread into the position, so the whole displacement is
    // refused. Velocity and flags keep their earlier values on this and the other early returns.
    if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y) || !std::isfinite(displacement.z)) {
        Debug::LogError(fmt::format("CharacterController on '{}': Move({}, {}, {}) is not a displacement; ignored.",
                                    Path(), displacement.x, displacement.y, displacement.z));
        return CollisionFlags::None;
    }
    PhysicsWorld* physics = PhysicsWorld::Find("CharacterController::Move");
    if (!physics)
        return CollisionFlags::None;
    physics->SyncTransforms();

    Transform& body = transform();
    const glm::vec3 scale = glm::abs(body.lossyScale());
    CharacterMotor::Settings settings;
    // The capsule stays round, so the larger horizontal scale sets its radius: with scale (2, 1,
    // 3), radius 0.5 becomes 1.5 and height 2 stays 2. The absolute value above keeps mirrored
    // objects from giving negative sizes.
    settings.radius = _radius * std::max(scale.x, scale.z);
    settings.height = _height * scale.y;
    settings.skinWidth = _skinWidth;
    settings.stepOffset = _stepOffset;
    settings.slopeLimitDegrees = _slopeLimit;
    settings.self = &gameObject();

    const glm::vec3 start = body.TransformPoint(center());
    const CharacterMotor::Result result = _motor->Move(physics->bullet(), settings, start, displacement);
    // Both points are capsule centres in world space, so their difference leaves out the centre
    // offset and is the movement of the object itself.
    const glm::vec3 moved = result.center - start;
    physics->MoveObject(*this, moved);

    const float frameTime = Time::deltaTime();
    // Uses the movement achieved, not the one asked for: 0.1 m in a 0.02 s frame gives 5 m/s. A
    // zero frame time gives zero velocity instead of a division by zero.
    _velocity = frameTime > 0.0f ? moved / frameTime : glm::vec3(0.0f);
    _collisionFlags = result.flags;
    return _collisionFlags;
}

void CharacterController::Describe(TypeBuilder<CharacterController>& type) {
    type.Base<Collider>()
        .Field("height", &CharacterController::_height)
        .Field("radius", &CharacterController::_radius)
        .Field("slopeLimit", &CharacterController::_slopeLimit)
        .Field("stepOffset", &CharacterController::_stepOffset)
        .Field("skinWidth", &CharacterController::_skinWidth);
}

} // namespace Engine
