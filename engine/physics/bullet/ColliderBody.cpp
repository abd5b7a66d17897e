/*
 * Turns a collider's shape description into a Bullet shape and copies the collider's pose onto a
 * Bullet object. Rebuild does both; SyncPose renews only the pose, which is not enough once
 * ScaleChanged is true, because scale is baked into the shape and not carried by the transform. A
 * mesh shape reads from buffers kept in this object, so they must not change while it is in use.
 * AppendWorldTriangles hands the built geometry on for merging.
 */
#include "physics/bullet/ColliderBody.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "physics/Collider.h"
#include "physics/bullet/BulletMath.h"
#include "physics/bullet/MergedStatics.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Bullet cannot build a box or capsule of zero thickness; flat colliders get a sliver instead.
constexpr float MIN_HALF_EXTENT = 0.0005f;
constexpr float MIN_RADIUS = 0.001f;
} // namespace

ColliderBody::ColliderBody(Collider& collider) : _collider(collider) {
    _object.setUserPointer(this);
}

// Defined here because the header only forward-declares btStridingMeshInterface, and destroying
// its unique_ptr needs the complete type.
ColliderBody::~ColliderBody() = default;

ColliderBody* ColliderBody::Of(const btCollisionObject* object) {
    // A merged mesh's user pointer holds a MergedStatics, so that case must be ruled out before
    // the cast.
    return MergedStatics::Of(object) ? nullptr : static_cast<ColliderBody*>(object->getUserPointer());
}

GameObject& ColliderBody::gameObject() const {
    return _collider.gameObject();
}

int ColliderBody::layer() const {
    return _collider.gameObject().layer();
}

bool ColliderBody::isTrigger() const {
    return _collider.isTrigger();
}

int ColliderBody::category() const {
    const bool moves = _collider.movesItself();
    if (_collider.isTrigger())
        return moves ? MOVING_TRIGGER : STATIC_TRIGGER;
    return moves ? MOVING_SOLID : STATIC_SOLID;
}

// The masks mirror each other, as Bullet's default pair filter tests both directions: STATIC_SOLID
// (1) accepts MOVING_TRIGGER (8), whose mask of 15 contains 1. Neither solid category lists a
// solid one, so two solids never pair.
int ColliderBody::PairMask(int category) {
    switch (category) {
    case STATIC_SOLID:
        return MOVING_TRIGGER;
    case STATIC_TRIGGER:
        return MOVING_SOLID | MOVING_TRIGGER;
    case MOVING_SOLID:
        return STATIC_TRIGGER | MOVING_TRIGGER;
    default:
        return STATIC_SOLID | STATIC_TRIGGER | MOVING_SOLID | MOVING_TRIGGER;
    }
}

void ColliderBody::Rebuild() {
    const ColliderShape shape = _collider.shape();
    _upright = shape.upright;
    _builtScale = _collider.transform().lossyScale();
    // The object holds a raw shape pointer, so it is cleared before the shape is freed. The old
    // shape must also go before BuildShape runs, since BuildMesh refills the buffers an old mesh
    // shape reads.
    _object.setCollisionShape(nullptr);
    _shape.reset();
    _shape = BuildShape(shape, _builtScale);
    _object.setCollisionShape(_shape.get());
    CapturePose();
    ApplyWorldTransform();
}

// Compares local values exactly, from the collider's own transform up to the root. Going upward
// matters: a changed parent returns true before the links recorded above the old parent are read.
bool ColliderBody::PoseChanged() const {
    for (const PoseLink& link : _pose) {
        const Transform& transform = *link.transform;
        if (transform.gameObject().parent() != link.parent || transform.localPosition() != link.position ||
            transform.localRotation() != link.rotation || transform.localScale() != link.scale)
            return true;
    }
    return false;
}

bool ColliderBody::ScaleChanged() const {
    return _collider.transform().lossyScale() != _builtScale;
}

void ColliderBody::SyncPose() {
    CapturePose();
    ApplyWorldTransform();
}

bool ColliderBody::IsBoxOrMesh() const {
    return _shape &&
           (_shape->getShapeType() == BOX_SHAPE_PROXYTYPE || _shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE);
}

void ColliderBody::AppendWorldTriangles(std::vector<btVector3>& vertices, std::vector<int>& indices) const {
    const btTransform& pose = _object.getWorldTransform();
    // Indices are appended relative to the vertices already present: after one box of 8 vertices,
    // corner 3 of the next box becomes 11.
    const int first = static_cast<int>(vertices.size());
    if (_shape && _shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3 half = static_cast<const btBoxShape&>(*_shape).getHalfExtentsWithMargin();
        for (int corner = 0; corner < 8; ++corner)
            vertices.push_back(pose * btVector3(corner & 1 ? half.x() : -half.x(), corner & 2 ? half.y() : -half.y(),
                                                corner & 4 ? half.z() : -half.z()));
        // Two triangles per face, corners numbered by their bits: x = 1, y = 2, z = 4.
        static constexpr int FACES[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                          2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
        // Each triangle is wound so that its normal points out of the box: 0, 2, 1 lies on the -z
        // side and faces -z.
        for (int index : FACES)
            indices.push_back(first + index);
        return;
    }
    // These vertices already carry the scale, so the pose adds only rotation and translation.
    for (std::size_t i = 0; i + 2 < _meshVertices.size(); i += 3)
        vertices.push_back(pose * btVector3(_meshVertices[i], _meshVertices[i + 1], _meshVertices[i + 2]));
    for (int index : _meshIndices)
        indices.push_back(first + index);
}

void ColliderBody::CapturePose() {
    _pose.clear();
    for (const Transform* node = &_collider.transform(); node; node = node->parent())
        _pose.push_back(
            {node, node->gameObject().parent(), node->localPosition(), node->localRotation(), node->localScale()});
}

void ColliderBody::ApplyWorldTransform() {
    const Transform& transform = _collider.transform();
    // The centre offset goes through the full transform even for an upright shape; only the
    // shape's own rotation is then replaced by identity.
    const glm::vec3 position = transform.TransformPoint(_collider.center());
    const glm::quat rotation = _upright ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : transform.rotation();
    _object.setWorldTransform(BulletMath::ToBullet(position, rotation));
}

std::unique_ptr<btCollisionShape> ColliderBody::BuildShape(const ColliderShape& shape, const glm::vec3& scale) {
    const glm::vec3 size = glm::abs(scale);
    switch (shape.kind) {
    case ColliderShape::Kind::Box: {
        // Absolute values let a mirrored scale still give positive extents: size (2, 1, 0) at
        // scale (1, -2, 1) gives half extents (1, 1, 0.0005).
        const glm::vec3 half = glm::max(glm::abs(shape.size) * size * 0.5f, glm::vec3(MIN_HALF_EXTENT));
        return std::make_unique<btBoxShape>(BulletMath::ToBullet(half));
    }
    case ColliderShape::Kind::Sphere: {
        // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) becomes
        // 1.5.
        const float radius = std::abs(shape.radius) * std::max({size.x, size.y, size.z});
        return std::make_unique<btSphereShape>(std::max(radius, MIN_RADIUS));
    }
    case ColliderShape::Kind::Capsule: {
        const float radius = std::max(std::abs(shape.radius) * std::max(size.x, size.z), MIN_RADIUS);
        // Bullet takes the distance between the cap centres, not the full height: radius 0.5 and
        // height 2 at scale (1, 2, 1) give 4 - 1 = 3.
        const float height = std::abs(shape.height) * size.y;
        // A capsule shorter than its two caps is a sphere.
        return std::make_unique<btCapsuleShape>(radius, std::max(height - 2.0f * radius, 0.0f));
    }
    case ColliderShape::Kind::Mesh:
        return BuildMesh(shape, scale);
    case ColliderShape::Kind::None:
        break;
    }
    return nullptr;
}

// All checks come before the buffers are touched, and a null list counts as empty. Unlike the
// other shapes, a mesh uses the signed scale, so a negative axis mirrors its vertices.
std::unique_ptr<btCollisionShape> ColliderBody::BuildMesh(const ColliderShape& shape, const glm::vec3& scale) {
    const std::size_t vertexCount = shape.vertices ? shape.vertices->size() : 0;
    const std::size_t indexCount = shape.indices ? shape.indices->size() : 0;
    auto refuse = [&](const std::string& why) {
        Debug::LogError(fmt::format("{} on '{}': {}; the collider is left out of the physics world",
                                    _collider.TypeName(), _collider.Path(), why));
        return nullptr;
    };
    if (indexCount == 0 || vertexCount == 0)
        return refuse("the mesh has no triangles");
    if (indexCount % 3 != 0)
        return refuse(fmt::format("the triangle list holds {} indices, not a multiple of 3", indexCount));
    for (int index : *shape.indices)
        if (index < 0 || static_cast<std::size_t>(index) >= vertexCount)
            return refuse(fmt::format("triangle index {} is outside the {} vertices", index, vertexCount));

    // The scale is baked into our own copy of the vertices (scaling the shape would rebuild its tree anyway).
    _meshVertices.clear();
    _meshVertices.reserve(vertexCount * 3);
    for (const glm::vec3& vertex : *shape.vertices) {
        const glm::vec3 scaled = vertex * scale;
        _meshVertices.insert(_meshVertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    _meshIndices = *shape.indices;
    // The interface stores pointers into both vectors without copying them, so they must be filled
    // first and not resized afterwards; the tree is built from them in the shape's constructor.
    _meshInterface = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indexCount / 3), _meshIndices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertexCount), _meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    return std::make_unique<btBvhTriangleMeshShape>(_meshInterface.get(), true);
}

} // namespace Engine
