#pragma once

#include "physics/CollisionFlags.h"
#include "physics/bullet/BulletWorld.h"
#include "physics/bullet/QueryFilter.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <glm/glm.hpp>

#include <memory>

namespace Engine {

class GameObject;

/// The collide-and-slide of a character capsule. A move runs in three passes: up by the step offset (and any
/// upward part of the move), sideways sliding along walls, then down by what was lifted (and any downward part).
/// Landing on ground steeper than the slope limit after lifting means the lift climbed something it must not:
/// the move is then made again without it. Sweeps use the capsule grown by the skin width, so the real capsule
/// keeps that gap.
class CharacterMotor {
public:
    struct Settings {
        /// World-space size of the capsule, metres.
        float radius = 0.5f;
        float height = 2.0f;
        float skinWidth = 0.08f;
        float stepOffset = 0.3f;
        float slopeLimitDegrees = 45.0f;
        /// The character's own object: its colliders are not obstacles.
        const GameObject* self = nullptr;
    };
    struct Result {
        /// New world position of the capsule's centre.
        glm::vec3 center{0.0f};
        CollisionFlags flags = CollisionFlags::None;
    };

    Result Move(const BulletWorld& world, const Settings& settings, const glm::vec3& center,
                const glm::vec3& displacement);

private:
    struct Pass {
        glm::vec3 center{0.0f};
        CollisionFlags flags = CollisionFlags::None;
        bool onSteepGround = false;
        /// The last ground the fall touched.
        bool grounded = false;
        BulletWorld::Hit ground;
    };

    void PrepareShape(const Settings& settings);
    Pass Run(const glm::vec3& start, const glm::vec3& horizontal, float vertical, float lift) const;
    bool ClimbedTooFar(const Pass& pass, const glm::vec3& start, float reach) const;
    float Rise(Pass& pass, float distance) const;
    void Slide(Pass& pass, const glm::vec3& motion) const;
    void Fall(Pass& pass, float distance) const;
    bool Sweep(const glm::vec3& from, const glm::vec3& motion, BulletWorld::Hit& hit) const;
    /// The normal of the face under a contact, found by a short ray beside it reaching down to `lowestY`.
    glm::vec3 FaceNormal(const BulletWorld::Hit& hit, const glm::vec3& center, float lowestY) const;

    std::unique_ptr<btCapsuleShape> _shape;
    float _shapeRadius = -1.0f;
    float _shapeHeight = -1.0f;
    const BulletWorld* _world = nullptr;
    QueryFilter _filter;
    float _minGroundY = 0.0f;
    float _stepOffset = 0.0f;
};

} // namespace Engine
