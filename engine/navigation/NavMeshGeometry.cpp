/*
 * Collects the world-space triangles a navigation mesh is built from. Gather picks the colliders
 * that stand still on walkable layers, and Add turns each one's shape into triangles through the
 * box, capsule and mesh helpers, which append to two shared arrays. Each helper notes the vertex
 * count before it starts and offsets its indices by it, so shapes can be added in any order. Hash
 * then condenses the triangles and the build settings into one number.
 */
#include "navigation/NavMeshGeometry.h"

#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "navigation/NavMeshAgent.h"
#include "navigation/NavigationSettings.h"
#include "physics/Collider.h"
#include "physics/ColliderShape.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace Engine {

namespace {

// Facets around a sphere or capsule: coarse, since the voxels are coarser still.
constexpr int ROUND_SEGMENTS = 12;
// Steps from a pole to the rim of its cap. Both ends count, so a cap has 4 rings and a whole
// capsule 8 rings of 12 points: 96 vertices and 168 triangles.
constexpr int CAP_RINGS = 3;

// The pose the physics world gives the collider's shape: the centre in world space, the object's rotation,
// and its scale baked into the shape.
glm::mat4 ShapePose(const Collider& collider, const glm::vec3& scale) {
    // Each factor is multiplied on the right, so a vertex is scaled first, then turned, then
    // moved. Scaling after the turn would skew a rotated shape with uneven scale.
    const Transform& transform = collider.transform();
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform.TransformPoint(collider.center()));
    pose *= glm::mat4_cast(transform.rotation());
    return glm::scale(pose, scale);
}

// 64-bit FNV-1a: each byte is mixed in by exclusive or, then multiplied. The result depends on
// byte order, so the same triangles gathered in another order give another hash.
class Fnv1a {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _hash ^= bytes[i];
            _hash *= 1099511628211ull;
        }
    }
    // Hashes the value's raw bytes, so it suits types without padding, such as the floats Hash
    // passes.
    template <typename T> void Add(const T& value) { Add(&value, sizeof value); }
    std::uint64_t value() const { return _hash; }

private:
    std::uint64_t _hash = 14695981039346656037ull;
};

} // namespace

NavMeshGeometry NavMeshGeometry::Gather(World& world, const NavigationSettings& settings) {
    const std::uint32_t mask = settings.LayerMask();
    NavMeshGeometry geometry;
    for (const Collider* collider : world.FindObjectsOfType<Collider>())
        // An agent's own colliders walk with it, even before its first step marks them as moving.
        if (IsStaticWalkable(*collider, mask) && !collider->gameObject().GetComponentInParent<NavMeshAgent>())
            geometry.Add(*collider);
    return geometry;
}

bool NavMeshGeometry::IsStaticWalkable(const Collider& collider, std::uint32_t layerMask) {
    const GameObject& object = collider.gameObject();
    // The range is tested before the shift, because shifting a 32-bit mask by a negative amount or
    // by 32 or more is undefined. Layer 3 passes when bit 3 of the mask is set.
    const bool onLayer = object.layer() >= 0 && object.layer() < 32 && (layerMask >> object.layer()) & 1u;
    return onLayer && collider.enabled() && object.activeInHierarchy() && !collider.isTrigger() &&
           !collider.movesItself();
}

void NavMeshGeometry::Add(const Collider& collider) {
    const ColliderShape shape = collider.shape();
    const glm::vec3 scale = glm::abs(collider.transform().lossyScale());
    switch (shape.kind) {
    case ColliderShape::Kind::Box:
        // The scale goes into the size here, so the pose is built with a scale of one; otherwise
        // it would count twice.
        AddBox(ShapePose(collider, glm::vec3(1.0f)), glm::abs(shape.size) * scale);
        break;
    case ColliderShape::Kind::Sphere: {
        // The largest axis sets the radius, so the sphere stays round: radius 0.5 under scale (1,
        // 2, 3) becomes 1.5. It is added as a capsule of height 3, which has no straight side.
        const float radius = std::abs(shape.radius) * std::max({scale.x, scale.y, scale.z});
        AddCapsule(ShapePose(collider, glm::vec3(1.0f)), radius, 2.0f * radius);
        break;
    }
    case ColliderShape::Kind::Capsule: {
        // Width follows the larger of x and z, height follows y, and the height is never less than
        // the two caps. Radius 0.5 and height 1.5 under scale (2, 1, 1) give radius 1 and height
        // 2.
        const float radius = std::abs(shape.radius) * std::max(scale.x, scale.z);
        AddCapsule(ShapePose(collider, glm::vec3(1.0f)), radius,
                   std::max(std::abs(shape.height) * scale.y, 2 * radius));
        break;
    }
    case ColliderShape::Kind::Mesh:
        // A mesh shape lacking its vertices or indices adds nothing. Its scale goes through the
        // pose, as there is no single size to multiply.
        if (shape.vertices && shape.indices)
            AddMesh(ShapePose(collider, scale), *shape.vertices, *shape.indices);
        break;
    case ColliderShape::Kind::None:
        break;
    }
}

int NavMeshGeometry::AddVertex(const glm::vec3& vertex) {
    _vertices.insert(_vertices.end(), {vertex.x, vertex.y, vertex.z});
    return vertexCount() - 1;
}

void NavMeshGeometry::AddTriangle(int a, int b, int c) {
    _triangles.insert(_triangles.end(), {a, b, c});
}

void NavMeshGeometry::AddBox(const glm::mat4& pose, const glm::vec3& size) {
    const int first = vertexCount();
    // Bits 0, 1 and 2 of the corner number choose the sides in x, y and z: corner 5 (binary 101)
    // is +x, -y, +z. The face table below relies on this numbering.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 unit((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
        AddVertex(glm::vec3(pose * glm::vec4(unit * size, 1.0f)));
    }
    // Two triangles per face, wound so that (b - a) × (c - a) points out of the box.
    constexpr int FACES[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& face : FACES) {
        AddTriangle(first + face[0], first + face[1], first + face[2]);
        AddTriangle(first + face[0], first + face[2], first + face[3]);
    }
}

void NavMeshGeometry::AddCapsule(const glm::mat4& pose, float radius, float height) {
    // Rings from the bottom pole to the top pole: the lower cap, the upper cap, joined by the straight side.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<glm::vec2> rings; // (ring radius, height) per ring
    for (int i = 0; i <= CAP_RINGS; ++i) {
        // The angle runs from 0 at the pole, where the ring shrinks to a point, to 90 degrees at
        // the rim, where it has the full radius.
        const float angle = std::numbers::pi_v<float> * 0.5f * static_cast<float>(i) / CAP_RINGS;
        rings.emplace_back(radius * std::sin(angle), -half - radius * std::cos(angle));
    }
    // Counts down so the rings keep rising from rim to pole; the strips below join each ring to
    // the next one in the list.
    for (int i = CAP_RINGS; i >= 0; --i) {
        const float angle = std::numbers::pi_v<float> * 0.5f * static_cast<float>(i) / CAP_RINGS;
        rings.emplace_back(radius * std::sin(angle), half + radius * std::cos(angle));
    }
    const int first = vertexCount();
    for (const glm::vec2& ring : rings)
        for (int s = 0; s < ROUND_SEGMENTS; ++s) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / ROUND_SEGMENTS;
            const glm::vec3 local(ring.x * std::cos(angle), ring.y, ring.x * std::sin(angle));
            AddVertex(glm::vec3(pose * glm::vec4(local, 1.0f)));
        }
    for (std::size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < ROUND_SEGMENTS; ++s) {
            const int a = first + static_cast<int>(r) * ROUND_SEGMENTS + s;
            // The modulo closes the ring: after point 11 comes point 0.
            const int b = first + static_cast<int>(r) * ROUND_SEGMENTS + (s + 1) % ROUND_SEGMENTS;
            AddTriangle(a, b + ROUND_SEGMENTS, b);
            AddTriangle(a, a + ROUND_SEGMENTS, b + ROUND_SEGMENTS);
        }
}

void NavMeshGeometry::AddMesh(const glm::mat4& pose, const std::vector<glm::vec3>& vertices,
                              const std::vector<int>& indices) {
    const int first = vertexCount();
    for (const glm::vec3& vertex : vertices)
        AddVertex(glm::vec3(pose * glm::vec4(vertex, 1.0f)));
    const int count = static_cast<int>(vertices.size());
    // Stops before an incomplete triple at the end of the index list.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Indices are checked against this mesh's own vertices. In a mesh of 4 vertices, index 4
        // would otherwise point at a vertex of the next shape, or past the array.
        if (a >= 0 && b >= 0 && c >= 0 && a < count && b < count && c < count)
            AddTriangle(first + a, first + b, first + c);
    }
}

std::uint64_t NavMeshGeometry::Hash(const NavigationSettings& settings) const {
    Fnv1a hash;
    hash.Add(_vertices.data(), _vertices.size() * sizeof(float));
    hash.Add(_triangles.data(), _triangles.size() * sizeof(int));
    // These are the six settings NavMeshBuilder reads, so one it starts to use must be added here
    // too. The layer mask is left out because it acts only through which triangles were gathered.
    for (float value : {settings.agentRadius, settings.agentHeight, settings.agentMaxClimb, settings.agentMaxSlope,
                        settings.cellSize, settings.cellHeight})
        hash.Add(value);
    return hash.value();
}

} // namespace Engine
