/*
 * Bakes several bodies into one triangle mesh and maps each triangle index back to its body
 * through a slot in the owner list. The constructor fixes the geometry and slots; Release only
 * nulls a slot's body, so the lookups must cope with empty slots. Bounds and box extents are
 * stored per owner, because the merged triangles alone cannot tell which body surrounds a point.
 */
#include "physics/bullet/MergedStatics.h"

#include "physics/bullet/ColliderBody.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace Engine {

namespace {
// Tells a merged mesh's Bullet object from a collider's own (whose user index stays Bullet's default, -1).
constexpr int MERGED_OBJECT = 0x4d455247;
} // namespace

MergedStatics::MergedStatics(const std::vector<ColliderBody*>& bodies) {
    std::vector<btVector3> vertices;
    _owners.reserve(bodies.size());
    for (ColliderBody* body : bodies) {
        const std::size_t before = _indices.size();
        body->AppendWorldTriangles(vertices, _indices);
        // One entry per triangle, in index order: if the first two bodies are boxes of 36 indices,
        // triangles 0 to 11 map to slot 0 and 12 to 23 to slot 1.
        _triangleOwner.insert(_triangleOwner.end(), (_indices.size() - before) / 3, static_cast<int>(_owners.size()));
        Owner owner{body, {}, {}, false, btTransform::getIdentity(), {0, 0, 0}};
        const btCollisionObject& object = body->object();
        object.getCollisionShape()->getAabb(object.getWorldTransform(), owner.boundsMin, owner.boundsMax);
        // Matches the margin Bullet adds to an object's bounds in the broadphase.
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        owner.boundsMin -= threshold;
        owner.boundsMax += threshold;
        if (const auto* box = dynamic_cast<const btBoxShape*>(object.getCollisionShape())) {
            owner.box = true;
            owner.worldToBox = object.getWorldTransform().inverse();
            owner.halfExtents = box->getHalfExtentsWithMargin();
        }
        body->mergedSlot = static_cast<int>(_owners.size());
        _owners.push_back(owner);
    }
    _remaining = _owners.size();
    _vertices.reserve(vertices.size() * 3);
    for (const btVector3& vertex : vertices)
        _vertices.insert(_vertices.end(), {vertex.x(), vertex.y(), vertex.z()});
    // The interface points into these vectors, so nothing may resize them from here on.
    _mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(_indices.size() / 3), _indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices.size()), _vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    _shape = std::make_unique<btBvhTriangleMeshShape>(_mesh.get(), true);
    // The object keeps its default identity transform, since the vertices are already in world
    // space.
    _object.setCollisionShape(_shape.get());
    _object.setUserPointer(this);
    _object.setUserIndex(MERGED_OBJECT);
}

MergedStatics::~MergedStatics() = default;

MergedStatics* MergedStatics::Of(const btCollisionObject* object) {
    return object->getUserIndex() == MERGED_OBJECT ? static_cast<MergedStatics*>(object->getUserPointer()) : nullptr;
}

ColliderBody* MergedStatics::OwnerOfTriangle(int triangle) const {
    if (triangle < 0 || static_cast<std::size_t>(triangle) >= _triangleOwner.size())
        return nullptr;
    return _owners[static_cast<std::size_t>(_triangleOwner[static_cast<std::size_t>(triangle)])].body;
}

// A second call does nothing: a slot of -1 converts to a huge index and fails the range test.
// Comparing the pointer also rejects a body whose slot number belongs to another merged mesh.
void MergedStatics::Release(ColliderBody& body) {
    const auto slot = static_cast<std::size_t>(body.mergedSlot);
    if (slot >= _owners.size() || _owners[slot].body != &body)
        return;
    _owners[slot].body = nullptr;
    body.mergedSlot = -1;
    --_remaining;
}

// Tests every slot in turn without using the tree. A Release from inside `visit` only nulls a
// slot, so the walk can go on.
void MergedStatics::ForEachOverlapping(const btVector3& min, const btVector3& max,
                                       const std::function<void(ColliderBody&)>& visit) const {
    for (const Owner& owner : _owners)
        if (owner.body && TestAabbAgainstAabb2(min, max, owner.boundsMin, owner.boundsMax))
            visit(*owner.body);
}

bool MergedStatics::Owner::Holds(const btVector3& point) const {
    if (!box)
        return false;
    // In the box's own frame the test is per axis, and faces count as inside: for an unrotated box
    // at (5, 0, 0) with half extents 1, the point (6, 0, 0) becomes (1, 0, 0) and is held.
    const btVector3 local = worldToBox * point;
    return btFabs(local.x()) <= halfExtents.x() && btFabs(local.y()) <= halfExtents.y() &&
           btFabs(local.z()) <= halfExtents.z();
}

// Goes straight to the body's slot, with the same checks as Release, so a body not merged here
// gives false.
bool MergedStatics::BoxHolds(const ColliderBody& body, const btVector3& point) const {
    const auto slot = static_cast<std::size_t>(body.mergedSlot);
    return slot < _owners.size() && _owners[slot].body == &body && _owners[slot].Holds(point);
}

void MergedStatics::ForEachBoxHolding(const btVector3& point, const std::function<void(ColliderBody&)>& visit) const {
    for (const Owner& owner : _owners)
        if (owner.body && owner.Holds(point))
            visit(*owner.body);
}

} // namespace Engine
