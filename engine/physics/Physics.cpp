/*
 * Answers ray, line and sphere queries against the current world's physics. Raycast and Linecast
 * share Cast, and the sphere queries share a callback-driven overlap test. Each query rejects
 * unusable input first, then finds the world, syncs moved transforms and only then asks
 * BulletWorld, since an earlier query would see old positions. Without a physics world a query
 * reports no hit.
 */
#include "physics/Physics.h"

#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/bullet/BulletWorld.h"
#include "physics/bullet/ColliderBody.h"

#include <cmath>

namespace Engine {

namespace {

// UseGlobal defers to the world's setting; Collide hits triggers whatever that setting is, and any
// other value leaves them out.
QueryFilter Filter(const PhysicsWorld& physics, int layerMask, QueryTriggerInteraction triggers) {
    QueryFilter filter;
    filter.layerMask = layerMask;
    filter.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                         (triggers == QueryTriggerInteraction::UseGlobal && physics.queriesHitTriggers());
    return filter;
}

bool Cast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
          QueryTriggerInteraction triggers, RaycastHit* hit) {
    const float length = glm::length(direction);
    // The comparisons are negated so that NaN fails them too; a plain `length <= 0` would let it
    // through.
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(length))
        return false;
    const float distance = std::fmin(maxDistance, Physics::MAX_RAY_DISTANCE);
    // Dividing by the length means direction need not be normalised: direction (0, 0, 2) with a
    // limit of 5 gives a factor of 2.5 and an end 5 m away. The cap above keeps that end finite
    // for an infinite limit.
    const glm::vec3 end = origin + direction * (distance / length);
    PhysicsWorld* physics = PhysicsWorld::Find("Physics::Raycast or Linecast");
    if (!physics)
        return false;
    physics->SyncTransforms();
    BulletWorld::Hit found;
    if (!physics->bullet().Raycast(origin, end, Filter(*physics, layerMask, triggers), found))
        return false;
    if (hit) {
        hit->collider = &found.body->collider();
        hit->point = found.point;
        hit->normal = found.normal;
        // The fraction runs along the capped ray, so it is scaled by `distance`, not by
        // maxDistance: 0.5 of a 5 m ray is 2.5 m.
        hit->distance = found.fraction * distance;
    }
    return true;
}

} // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return Cast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Cast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    // The limit is the segment's own length, so nothing beyond `end` is hit. Equal points give a
    // zero length, which Cast answers with false, and a segment over MAX_RAY_DISTANCE is cut
    // there.
    return Cast(start, end - start, glm::length(end - start), layerMask, triggers, &hit);
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, int layerMask, QueryTriggerInteraction triggers) {
    return Cast(start, end - start, glm::length(end - start), layerMask, triggers, nullptr);
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // Zero is allowed and tests a single point; negative and NaN radii are refused.
    if (!(radius >= 0.0f))
        return false;
    PhysicsWorld* physics = PhysicsWorld::Find("Physics::CheckSphere");
    if (!physics)
        return false;
    physics->SyncTransforms();
    bool any = false;
    // The callback returns false after the first body because one hit settles the answer, whereas
    // OverlapSphere returns true to go on collecting.
    physics->bullet().OverlapSphere(center, radius, Filter(*physics, layerMask, triggers), [&any](ColliderBody&) {
        any = true;
        return false;
    });
    return any;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    if (!(radius >= 0.0f))
        return found;
    PhysicsWorld* physics = PhysicsWorld::Find("Physics::OverlapSphere");
    if (!physics)
        return found;
    physics->SyncTransforms();
    physics->bullet().OverlapSphere(center, radius, Filter(*physics, layerMask, triggers),
                                    [&found](ColliderBody& body) {
                                        found.push_back(&body.collider());
                                        return true;
                                    });
    return found;
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* physics = PhysicsWorld::Find("Physics::queriesHitTriggers");
    // Without a physics world this reports true, and the setter below has no effect.
    return physics ? physics->queriesHitTriggers() : true;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* physics = PhysicsWorld::Find("Physics::SetQueriesHitTriggers"))
        physics->SetQueriesHitTriggers(hit);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* physics = PhysicsWorld::Find("Physics::SyncTransforms"))
        physics->SyncTransforms();
}

} // namespace Engine
