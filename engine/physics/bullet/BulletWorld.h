#pragma once

#include "physics/bullet/QueryFilter.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class ColliderBody;
class MergedStatics;

/// Bullet's collision world (dbvt broadphase, no dynamics) and the queries the engine runs on it.
/// Knows bodies, not components: the physics world decides what is in it.
class BulletWorld {
public:
    struct Hit {
        ColliderBody* body = nullptr;
        glm::vec3 point{0.0f};
        /// Points away from the surface that was hit, towards the query.
        glm::vec3 normal{0.0f};
        /// Along the ray or sweep, 0 at its start and 1 at its end.
        float fraction = 1.0f;
    };

    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void Add(ColliderBody& body, int category);
    void Remove(ColliderBody& body);
    /// After the body's pose or shape changed.
    void UpdateBounds(ColliderBody& body);
    /// A merged mesh of static colliders joins or leaves the world; it must outlive its membership.
    void AddMerged(MergedStatics& merged);
    void RemoveMerged(MergedStatics& merged);

    /// The closest accepted collider along the segment.
    bool Raycast(const glm::vec3& from, const glm::vec3& to, const QueryFilter& filter, Hit& hit) const;
    /// The first accepted collider that the shape meets moving from `from` to `to` (no turning). Surfaces the
    /// shape already touches or moves away from do not stop it.
    bool Sweep(const btConvexShape& shape, const glm::vec3& from, const glm::vec3& to, const QueryFilter& filter,
               Hit& hit) const;
    /// Calls `found` once for every accepted collider that the sphere overlaps or touches, until it returns false.
    void OverlapSphere(const glm::vec3& center, float radius, const QueryFilter& filter,
                       const std::function<bool(ColliderBody&)>& found);
    /// Whether the two bodies overlap or touch.
    bool Touching(ColliderBody& first, ColliderBody& second);
    /// Calls `visit` for every broadphase pair (bounds overlap; only trigger/mover pairs are kept); a pair with a
    /// merged mesh is visited once for each of its colliders whose own bounds overlap the other side's.
    void ForEachCandidatePair(const std::function<void(ColliderBody&, ColliderBody&)>& visit);

    btCollisionWorld& world() { return *_world; }

private:
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btCollisionWorld> _world;
    std::unique_ptr<btSphereShape> _sphereShape;
    std::unique_ptr<btCollisionObject> _sphereProbe;
    std::vector<MergedStatics*> _merged;
};

} // namespace Engine
