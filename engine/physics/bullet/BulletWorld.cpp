/*
 * Runs rays, shape sweeps, sphere overlaps and pair searches on a Bullet collision world and turns
 * Bullet's raw hits back into collider bodies. A query callback first filters objects by their
 * broadphase proxy, then resolves a hit to the collider that answers for it; for a merged mesh the
 * filter is applied again, triangle by triangle. Queries see the bounds as last updated, so a body
 * that moved needs UpdateBounds before the query runs. Bullet keeps bare pointers to the objects
 * added here, so they must stay alive until they are removed.
 */
#include "physics/bullet/BulletWorld.h"

#include "physics/bullet/BulletMath.h"
#include "physics/bullet/ColliderBody.h"
#include "physics/bullet/MergedStatics.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <algorithm>

namespace Engine {

namespace {

// A sweep that only grazes a surface (moving along it) is not stopped by it.
constexpr btScalar GRAZING = btScalar(1e-4);

// Bullet sets a proxy's client object to the collision object it was created for, which is what
// makes this cast valid.
const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// A merged mesh may hold colliders of any layer: its triangles are filtered one by one as they are hit.
bool NeedsCollision(const QueryFilter& filter, const btBroadphaseProxy* proxy) {
    const ColliderBody* body = ColliderBody::Of(ObjectOf(proxy));
    return !body || filter.Accepts(*body);
}

// The collider that answers for a hit: the object's own, or the one a merged triangle came from (null when that
// collider has left the merged mesh or the filter refuses it).
ColliderBody* HitBody(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* part,
                      const QueryFilter& filter) {
    const MergedStatics* merged = MergedStatics::Of(object);
    // No filter is needed for an unmerged object: NeedsCollision has already applied it to the
    // whole body.
    if (!merged)
        return ColliderBody::Of(object);
    // A hit that arrives without a triangle index cannot be traced to an owner and is dropped.
    ColliderBody* owner = part ? merged->OwnerOfTriangle(part->m_triangleIndex) : nullptr;
    return owner && filter.Accepts(*owner) ? owner : nullptr;
}

// Ends up with the nearest accepted hit without comparing fractions, because Bullet reports only
// hits nearer than m_closestHitFraction. Accepting a hit lowers that limit; refusing one returns
// it unchanged, so colliders behind the refused one can still be found.
struct RayCallback : btCollisionWorld::RayResultCallback {
    const QueryFilter& filter;
    btVector3 from;
    // Has no value until a hit is accepted, so read it only when `body` is set.
    btVector3 normal;
    ColliderBody* body = nullptr;

    RayCallback(const QueryFilter& queryFilter, const btVector3& start) : filter(queryFilter), from(start) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return NeedsCollision(filter, proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        ColliderBody* hitBody = HitBody(result.m_collisionObject, result.m_localShapeInfo, filter);
        if (!hitBody)
            return m_closestHitFraction;
        // A ray that starts inside a box does not hit that box, merged or not.
        if (const MergedStatics* merged = MergedStatics::Of(result.m_collisionObject);
            merged && merged->BoxHolds(*hitBody, from))
            return m_closestHitFraction;
        body = hitBody;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        // A normal in object space is a direction, so it takes the object's rotation but not its
        // position.
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
};

// Works like RayCallback, but also refuses surfaces that the motion does not run into.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const QueryFilter& filter;
    btVector3 motion;
    ColliderBody* body = nullptr;
    btVector3 normal;
    btVector3 point;

    SweepCallback(const QueryFilter& queryFilter, const btVector3& sweepMotion)
        : filter(queryFilter), motion(sweepMotion) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return NeedsCollision(filter, proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        ColliderBody* hitBody = HitBody(result.m_hitCollisionObject, result.m_localShapeInfo, filter);
        if (!hitBody)
            return m_closestHitFraction;
        btVector3 hitNormal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // The normal must point against the motion to count. Moving by (2, 0, 0), the limit is
        // -0.0002: a floor with normal (0, 1, 0) gives 0 and is ignored, a wall with normal (-1,
        // 0, 0) gives -2 and stops the shape. A sweep of zero length gives 0 against a limit of 0,
        // so it hits nothing.
        if (hitNormal.dot(motion) >= -GRAZING * motion.length())
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        body = hitBody;
        normal = hitNormal;
        // For sweeps Bullet delivers this point in world space despite the field's name, so it
        // needs no transform, unlike the normal.
        point = result.m_hitPointLocal;
        return result.m_hitFraction;
    }
};

// Serves two uses: with `filter` and `found` set it reports colliders around a probe, with neither
// it only records in `touching` whether two bodies meet.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const QueryFilter* filter = nullptr;
    const btCollisionObject* probe = nullptr;
    const std::function<bool(ColliderBody&)>* found = nullptr;
    // Several contact points of one collider arrive, those of merged colliders mixed with each other's.
    std::vector<const ColliderBody*> reported;
    bool done = false;
    bool touching = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !done && (!filter || NeedsCollision(*filter, proxy));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                             const btCollisionObjectWrapper* second, int, int secondIndex) override {
        // Bullet can also deliver points that are still apart, with a positive distance. Exactly 0
        // counts as touching.
        if (done || point.getDistance() > btScalar(0))
            return 0;
        // The probe can arrive on either side, so the other object and its triangle index are
        // picked to match.
        const bool probeFirst = first->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? second->getCollisionObject() : first->getCollisionObject();
        btCollisionWorld::LocalShapeInfo part{0, probeFirst ? secondIndex : firstIndex};
        ColliderBody* body = filter ? HitBody(other, &part, *filter) : ColliderBody::Of(other);
        if (!body)
            return 0;
        touching = true;
        Report(*body);
        return 0;
    }

    void Report(ColliderBody& body) {
        if (!found || done || std::find(reported.begin(), reported.end(), &body) != reported.end())
            return;
        reported.push_back(&body);
        // Once `found` returns false, `done` makes needsCollision refuse further objects and later
        // reports return early.
        done = !(*found)(body);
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
    // The radius here is a placeholder; OverlapSphere sets the real one on every call.
    _sphereShape = std::make_unique<btSphereShape>(btScalar(1));
    _sphereProbe = std::make_unique<btCollisionObject>();
    _sphereProbe->setCollisionShape(_sphereShape.get());
}

// Members are destroyed in reverse order of declaration, so the Bullet world goes before the
// broadphase, dispatcher and configuration it points to. Its destructor still visits the objects
// left in it.
BulletWorld::~BulletWorld() = default;

// The category and mask only decide which broadphase pairs are kept for ForEachCandidatePair.
// Rays, sweeps and sphere overlaps replace that test with their own needsCollision.
void BulletWorld::Add(ColliderBody& body, int category) {
    _world->addCollisionObject(&body.object(), category, ColliderBody::PairMask(category));
}

void BulletWorld::Remove(ColliderBody& body) {
    _world->removeCollisionObject(&body.object());
}

void BulletWorld::UpdateBounds(ColliderBody& body) {
    _world->updateSingleAabb(&body.object());
}

void BulletWorld::AddMerged(MergedStatics& merged) {
    _world->addCollisionObject(&merged.object(), ColliderBody::STATIC_SOLID,
                               ColliderBody::PairMask(ColliderBody::STATIC_SOLID));
    _world->updateSingleAabb(&merged.object());
    // OverlapSphere walks this list to find boxes that hold the sphere's center.
    _merged.push_back(&merged);
}

void BulletWorld::RemoveMerged(MergedStatics& merged) {
    _world->removeCollisionObject(&merged.object());
    std::erase(_merged, &merged);
}

bool BulletWorld::Raycast(const glm::vec3& from, const glm::vec3& to, const QueryFilter& filter, Hit& hit) const {
    const btVector3 start = BulletMath::ToBullet(from);
    const btVector3 end = BulletMath::ToBullet(to);
    RayCallback callback(filter, start);
    _world->rayTest(start, end, callback);
    if (!callback.body)
        return false;
    // The fraction runs from 0 to 1 along the segment: from (0, 0, 0) to (10, 0, 0), a fraction of
    // 0.25 puts the point at (2.5, 0, 0). On a miss `hit` is left as it was.
    const float fraction = callback.m_closestHitFraction;
    hit.body = callback.body;
    hit.fraction = fraction;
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
    if (!callback.body)
        return false;
    hit.body = callback.body;
    hit.fraction = callback.m_closestHitFraction;
    hit.point = BulletMath::ToGlm(callback.point);
    hit.normal = BulletMath::ToGlm(callback.normal.normalized());
    return true;
}

void BulletWorld::OverlapSphere(const glm::vec3& center, float radius, const QueryFilter& filter,
                                const std::function<bool(ColliderBody&)>& found) {
    // The probe is shared by all calls, so `found` must not start another OverlapSphere on this
    // world. It is never added to the world, and contactTest works out its bounds from the shape
    // and pose set here.
    _sphereShape->setUnscaledRadius(radius);
    _sphereProbe->setWorldTransform(btTransform(btQuaternion::getIdentity(), BulletMath::ToBullet(center)));
    OverlapCallback callback;
    callback.filter = &filter;
    callback.probe = _sphereProbe.get();
    callback.found = &found;
    _world->contactTest(_sphereProbe.get(), callback);
    // A sphere wholly inside a merged box touches none of its triangles, yet it is inside the box.
    const btVector3 point = BulletMath::ToBullet(center);
    // Report skips colliders already found through their triangles, and does nothing once `found`
    // has asked to stop.
    for (const MergedStatics* merged : _merged)
        merged->ForEachBoxHolding(point, [&](ColliderBody& body) {
            if (filter.Accepts(body))
                callback.Report(body);
        });
}

bool BulletWorld::Touching(ColliderBody& first, ColliderBody& second) {
    OverlapCallback callback;
    callback.probe = &first.object();
    _world->contactPairTest(&first.object(), &second.object(), callback);
    return callback.touching;
}

void BulletWorld::ForEachCandidatePair(const std::function<void(ColliderBody&, ColliderBody&)>& visit) {
    // Brings the pair cache up to date with the bounds moved since the last call.
    _world->computeOverlappingPairs();
    btBroadphasePairArray& pairs = _world->getPairCache()->getOverlappingPairArray();
    // The loop indexes Bullet's live pair array, so `visit` must not add or remove collision
    // objects.
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphaseProxy* first = pairs[i].m_pProxy0;
        const btBroadphaseProxy* second = pairs[i].m_pProxy1;
        // A merged mesh may be on either side of a pair; after the swap it is always `second`, and
        // `first` is the body it meets.
        const MergedStatics* merged = MergedStatics::Of(ObjectOf(first));
        if (merged)
            std::swap(first, second);
        else
            merged = MergedStatics::Of(ObjectOf(second));
        ColliderBody* body = ColliderBody::Of(ObjectOf(first));
        if (!body)
            continue;
        // For a merged mesh, one pair can lead to several visits or none, with the merged collider
        // passed first.
        if (!merged)
            visit(*body, *ColliderBody::Of(ObjectOf(second)));
        else
            merged->ForEachOverlapping(first->m_aabbMin, first->m_aabbMax,
                                       [&](ColliderBody& owner) { visit(owner, *body); });
    }
}

} // namespace Engine
