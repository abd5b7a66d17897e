#pragma once

#include "physics/Collider.h"
#include "physics/CollisionFlags.h"

#include <glm/glm.hpp>

#include <memory>

namespace Engine {

class CharacterMotor;

/// A character's upright capsule, moved by Move(displacement) rather than by forces: it stops at walls and slides
/// along them, climbs steps up to `stepOffset`, walks slopes up to `slopeLimit` and treats steeper ones as walls.
/// It blocks other queries and controllers like any collider, and trigger volumes notice it. A disabled controller
/// neither moves nor blocks; placing its object while disabled and enabling it again puts it there.
class CharacterController : public Collider {
public:
    CharacterController();
    ~CharacterController() override;

    /// Moves the object by `displacement` (metres, world space) as far as the level allows; returns what the
    /// capsule touched. Triggers and the object's own colliders do not stop it.
    CollisionFlags Move(const glm::vec3& displacement);

    /// The displacement the last Move achieved divided by that frame's time (metres per second).
    const glm::vec3& velocity() const { return _velocity; }
    /// Whether the capsule touched ground below it during the last Move.
    bool isGrounded() const { return HasFlag(_collisionFlags, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return _collisionFlags; }

    /// End to end, caps included, metres.
    float height() const { return _height; }
    void SetHeight(float height);
    float radius() const { return _radius; }
    void SetRadius(float radius);
    /// Degrees from horizontal: steeper surfaces act as walls.
    float slopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees) { _slopeLimit = degrees; }
    /// Highest step climbed without jumping, metres.
    float stepOffset() const { return _stepOffset; }
    void SetStepOffset(float metres) { _stepOffset = metres; }
    /// Gap kept between the capsule and what it touches, metres.
    float skinWidth() const { return _skinWidth; }
    void SetSkinWidth(float metres) { _skinWidth = metres; }

    ColliderShape shape() const override;
    void OnEnable() override;

    static void Describe(TypeBuilder<CharacterController>& type);

protected:
    bool alwaysMoves() const override { return true; }

private:
    std::unique_ptr<CharacterMotor> _motor;
    float _height = 2.0f;
    float _radius = 0.5f;
    float _slopeLimit = 45.0f;
    float _stepOffset = 0.3f;
    float _skinWidth = 0.08f;
    glm::vec3 _velocity{0.0f};
    CollisionFlags _collisionFlags = CollisionFlags::None;
    bool _warnedInactive = false;
};

} // namespace Engine
