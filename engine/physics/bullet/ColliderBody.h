#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <memory>
#include <vector>

class btStridingMeshInterface;

namespace Engine {

class Collider;
class GameObject;
class MergedStatics;
class Transform;
struct ColliderShape;

/// The Bullet side of one collider: its collision object and shape, and the pose it was last synchronised from.
/// Owned by the collider; in the Bullet world only while the collider is enabled on an active object.
class ColliderBody {
public:
    /// Broadphase groups: a pair is only tested when one side is a trigger and one side moves.
    enum Category : int { STATIC_SOLID = 1, STATIC_TRIGGER = 2, MOVING_SOLID = 4, MOVING_TRIGGER = 8 };

    explicit ColliderBody(Collider& collider);
    ~ColliderBody();
    ColliderBody(const ColliderBody&) = delete;
    ColliderBody& operator=(const ColliderBody&) = delete;

    /// The body of a collider's own Bullet object; null for a merged mesh's object (see MergedStatics).
    static ColliderBody* Of(const btCollisionObject* object);

    Collider& collider() const { return _collider; }
    GameObject& gameObject() const;
    btCollisionObject& object() { return _object; }
    bool hasShape() const { return _shape != nullptr; }
    int layer() const;
    bool isTrigger() const;
    int category() const;
    /// The categories this one is paired with in the broadphase.
    static int PairMask(int category);

    /// Builds the shape from the collider's description and its object's scale, and takes the current pose.
    /// A shape that cannot be built is logged and left out (the body then stays out of the world).
    /// Only while the body is out of the Bullet world.
    void Rebuild();
    /// Whether the object or one of its parents moved, turned, scaled or changed parent since the last sync.
    bool PoseChanged() const;
    /// The shape was built for another scale and needs a Rebuild.
    bool ScaleChanged() const;
    /// Takes the current world pose.
    void SyncPose();
    /// A box or a triangle mesh: what can be baked into a merged mesh.
    bool IsBoxOrMesh() const;
    /// Appends the shape's triangles at the current pose, in world space (indices into `vertices`).
    void AppendWorldTriangles(std::vector<btVector3>& vertices, std::vector<int>& indices) const;

    // Kept by the physics world.
    std::size_t index = 0;
    bool inWorld = false;
    int addedCategory = 0;
    bool reshapeQueued = false;
    /// The merged mesh answering for this body (which is then out of the Bullet world itself), and its place there.
    MergedStatics* merged = nullptr;
    int mergedSlot = -1;

private:
    struct PoseLink {
        const Transform* transform;
        const GameObject* parent;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };

    void CapturePose();
    void ApplyWorldTransform();
    std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, const glm::vec3& scale);
    std::unique_ptr<btCollisionShape> BuildMesh(const ColliderShape& shape, const glm::vec3& scale);

    Collider& _collider;
    btCollisionObject _object;
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btStridingMeshInterface> _meshInterface;
    std::vector<btScalar> _meshVertices;
    std::vector<int> _meshIndices;
    std::vector<PoseLink> _pose;
    glm::vec3 _builtScale{1.0f};
    bool _upright = false;
};

} // namespace Engine
