/*
 * Wraps a Bullet collision world and answers ray, sweep, sphere and pair questions in terms of
 * ColliderBody. Queries hand Bullet a callback object: its needsCollision can turn a body away
 * before the exact test, and its addSingleResult gathers what was hit. Raycast and Sweep then
 * convert the closest hit to glm, while OverlapSphere reports bodies as contacts arrive. Bounds
 * are not refreshed automatically, so UpdateBounds must follow a move before the next query.
 */
#include "physics/bullet/BulletWorld.h"

#include "physics/bullet/BulletMath.h"
#include "physics/bullet/ColliderBody.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

namespace Engine {

namespace {

// A sweep that only grazes a surface (moving along it) is not stopped by it.
constexpr btScalar GRAZING = btScalar(1e-4);

// Bullet keeps the added collision object in m_clientObject, which makes the cast valid. The
// sphere probe is never added, so it doesn't turn up here.
ColliderBody* BodyOf(const btBroadphaseProxy* proxy) {
    return ColliderBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    // Held by reference, so the caller's filter must outlive the query.
    const QueryFilter& filter;
    btVector3 normal;

    explicit RayCallback(const QueryFilter& queryFilter) : filter(queryFilter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(*BodyOf(proxy)); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Bullet uses this fraction as the limit for further hits, so the last result stored is
        // the closest one.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        // A normal given in the object's own space is turned by its rotation, so `normal` is in
        // world space either way.
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const QueryFilter& filter;
    btVector3 motion;
    const btCollisionObject* object = nullptr;
    btVector3 normal;
    btVector3 point;

    SweepCallback(const QueryFilter& queryFilter, const btVector3& sweepMotion)
        : filter(queryFilter), motion(sweepMotion) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(*BodyOf(proxy)); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 hitNormal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // For a motion of (0, -2, 0) the limit is -0.0002: a floor with normal (0, 1, 0) gives -2
        // and counts, a wall with normal (1, 0, 0) gives 0 and is passed over. The closest
        // fraction stays as it was, so a surface farther along can still be found.
        if (hitNormal.dot(motion) >= -GRAZING * motion.length())
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        object = result.m_hitCollisionObject;
        normal = hitNormal;
        point = result.m_hitPointLocal;
        return result.m_hitFraction;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const QueryFilter* filter = nullptr;
    const btCollisionObject* probe = nullptr;
    const std::function<bool(ColliderBody&)>* found = nullptr;
    const btCollisionObject* lastReported = nullptr;
    bool done = false;
    bool touching = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Once `found` has asked to stop, no further body is tested. Without a filter every body
        // is accepted.
        return !done && (!filter || filter->Accepts(*BodyOf(proxy)));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override {
        // Bullet also reports contacts across a small gap as a positive distance. Exact touch (0)
        // and overlap (below 0) count; 0.01 apart does not.
        if (done || point.getDistance() > btScalar(0))
            return 0;
        touching = true;
        // The probe can arrive on either side of the contact, so the body to report is whichever
        // one isn't the probe.
        const btCollisionObject* other =
            first->getCollisionObject() == probe ? second->getCollisionObject() : first->getCollisionObject();
        // Several contact points of one collider arrive one after another.
        if (found && other != lastReported) {
            lastReported = other;
            done = !(*found)(*ColliderBody::Of(other));
        }
        return 0;
    }
};

} // namespace

BulletWorld::BulletWorld()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _world(std::make_unique<btCollisionWorld>(_dispatcher.get(), _broadphase.get(), _configuration.get())) {
    // Bounds are updated for the bodies that moved only.
    _world->setForceUpdateAllAabbs(false);
    // The radius of 1 is only a start value; OverlapSphere sets the real one for each query.
    _sphereShape = std::make_unique<btSphereShape>(btScalar(1));
    _sphereProbe = std::make_unique<btCollisionObject>();
    _sphereProbe->setCollisionShape(_sphereShape.get());
}

// Members are destroyed in reverse order of declaration, so `_world` goes before the broadphase,
// dispatcher and configuration it points to.
BulletWorld::~BulletWorld() = default;

void BulletWorld::Add(ColliderBody& body, int category) {
    // Bullet forms a pair only when each side's mask includes the other's category, so PairMask
    // decides which pairs ForEachCandidatePair can visit.
    _world->addCollisionObject(&body.object(), category, ColliderBody::PairMask(category));
}

void BulletWorld::Remove(ColliderBody& body) {
    _world->removeCollisionObject(&body.object());
}

void BulletWorld::UpdateBounds(ColliderBody& body) {
    _world->updateSingleAabb(&body.object());
}

bool BulletWorld::Raycast(const glm::vec3& from, const glm::vec3& to, const QueryFilter& filter, Hit& hit) const {
    RayCallback callback(filter);
    const btVector3 start = BulletMath::ToBullet(from);
    const btVector3 end = BulletMath::ToBullet(to);
    _world->rayTest(start, end, callback);
    // On a miss `hit` is left as the caller passed it.
    if (!callback.hasHit())
        return false;
    const float fraction = callback.m_closestHitFraction;
    hit.body = ColliderBody::Of(callback.m_collisionObject);
    hit.fraction = fraction;
    // From (0, 10, 0) to (0, 0, 0) with fraction 0.25, the point is (0, 7.5, 0).
    hit.point = from + (to - from) * fraction;
    hit.normal = BulletMath::ToGlm(callback.normal.normalized());
    return true;
}

bool BulletWorld::Sweep(const btConvexShape& shape, const glm::vec3& from, const glm::vec3& to,
                        const QueryFilter& filter, Hit& hit) const {
    const btVector3 start = BulletMath::ToBullet(from);
    const btVector3 end = BulletMath::ToBullet(to);
    SweepCallback callback(filter, end - start);
    btTransform startPose(btQuaternion::getIdentity(), start);
    btTransform endPose(btQuaternion::getIdentity(), end);
    _world->convexSweepTest(&shape, startPose, endPose, callback);
    // `object` is set only by a hit that passed the grazing test, so a sweep that merely slid
    // along surfaces counts as a miss.
    if (!callback.object)
        return false;
    hit.body = ColliderBody::Of(callback.object);
    hit.fraction = callback.m_closestHitFraction;
    hit.point = BulletMath::ToGlm(callback.point);
    hit.normal = BulletMath::ToGlm(callback.normal.normalized());
    return true;
}

void BulletWorld::OverlapSphere(const glm::vec3& center, float radius, const QueryFilter& filter,
                                const std::function<bool(ColliderBody&)>& found) {
    // One shape and one probe serve every call, so `found` must not start another OverlapSphere:
    // that would resize and move the sphere while contactTest is still running.
    _sphereShape->setUnscaledRadius(radius);
    _sphereProbe->setWorldTransform(btTransform(btQuaternion::getIdentity(), BulletMath::ToBullet(center)));
    OverlapCallback callback;
    callback.filter = &filter;
    callback.probe = _sphereProbe.get();
    callback.found = &found;
    _world->contactTest(_sphereProbe.get(), callback);
}

bool BulletWorld::Touching(ColliderBody& first, ColliderBody& second) {
    OverlapCallback callback;
    callback.probe = &first.object();
    // With no filter and no `found`, the callback only records whether some contact has a distance
    // of 0 or less.
    _world->contactPairTest(&first.object(), &second.object(), callback);
    return callback.touching;
}

void BulletWorld::ForEachCandidatePair(const std::function<void(ColliderBody&, ColliderBody&)>& visit) {
    // Rebuilds the pair list from the current bounds, so moved bodies need their UpdateBounds
    // first.
    _world->computeOverlappingPairs();
    btBroadphasePairArray& pairs = _world->getPairCache()->getOverlappingPairArray();
    // `visit` must not add or remove bodies, because that changes the array being walked;
    // FindTriggerPairs only collects pairs here and leaves the callbacks for later.
    for (int i = 0; i < pairs.size(); ++i)
        visit(*BodyOf(pairs[i].m_pProxy0), *BodyOf(pairs[i].m_pProxy1));
}

} // namespace Engine
