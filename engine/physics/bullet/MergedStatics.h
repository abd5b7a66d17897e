#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btTransform.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class ColliderBody;

/// The static box and mesh colliders of a level baked into one world-space triangle mesh with one bounding-volume
/// tree, so a query walks one tree instead of visiting every collider. Each triangle remembers the collider it came
/// from: hits, layers and filters are still those of that collider. A collider that leaves (disabled, destroyed,
/// moved, reshaped) only stops answering for its triangles; the tree is not rebuilt.
class MergedStatics {
public:
    /// Bakes the bodies' shapes at their current poses. Each body must have a box or mesh shape.
    explicit MergedStatics(const std::vector<ColliderBody*>& bodies);
    ~MergedStatics();
    MergedStatics(const MergedStatics&) = delete;
    MergedStatics& operator=(const MergedStatics&) = delete;

    /// The merged mesh of a Bullet object, or null for a collider's own object.
    static MergedStatics* Of(const btCollisionObject* object);

    btCollisionObject& object() { return _object; }
    /// The collider the triangle came from; null once that collider has left.
    ColliderBody* OwnerOfTriangle(int triangle) const;
    /// The body stops answering for its triangles.
    void Release(ColliderBody& body);
    /// Every body has left.
    bool empty() const { return _remaining == 0; }
    std::size_t triangleCount() const { return _triangleOwner.size(); }

    /// Calls `visit` for every body still merged whose bounds (as the broadphase would grow them) overlap the box.
    void ForEachOverlapping(const btVector3& min, const btVector3& max,
                            const std::function<void(ColliderBody&)>& visit) const;
    /// Whether the body is a merged box whose inside holds the point (a ray starting there does not hit that box).
    bool BoxHolds(const ColliderBody& body, const btVector3& point) const;
    /// Calls `visit` for every merged box collider whose inside holds the point: a mesh has no inside, but a box does.
    void ForEachBoxHolding(const btVector3& point, const std::function<void(ColliderBody&)>& visit) const;

private:
    struct Owner {
        ColliderBody* body;
        btVector3 boundsMin;
        btVector3 boundsMax;
        bool box;
        btTransform worldToBox;
        btVector3 halfExtents;
        bool Holds(const btVector3& point) const;
    };

    std::vector<Owner> _owners;
    std::vector<int> _triangleOwner;
    std::vector<btScalar> _vertices;
    std::vector<int> _indices;
    std::unique_ptr<btTriangleIndexVertexArray> _mesh;
    std::unique_ptr<btBvhTriangleMeshShape> _shape;
    btCollisionObject _object;
    std::size_t _remaining = 0;
};

} // namespace Engine
