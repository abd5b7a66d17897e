#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

class Collider;
class World;
struct NavigationSettings;

/// The static level a navigation mesh is built from: world-space triangles of the enabled, non-trigger colliders
/// on the walkable layers of every loaded scene. Colliders that move (character controllers, kinematic colliders,
/// agents' own) are left out, as is everything on another layer: doors stand on such a layer, so a closed door
/// never cuts the mesh.
class NavMeshGeometry {
public:
    /// Gathers the colliders of `world`'s loaded scenes (and its persistent scene).
    static NavMeshGeometry Gather(World& world, const NavigationSettings& settings);

    /// Whether the collider takes part: enabled on an active object, solid, standing still, on a layer of `mask`.
    static bool IsStaticWalkable(const Collider& collider, std::uint32_t layerMask);
    /// Adds the collider's shape as triangles (spheres and capsules as a few facets).
    void Add(const Collider& collider);

    /// x, y, z per vertex, metres.
    const std::vector<float>& vertices() const { return _vertices; }
    /// Three vertex indices per triangle.
    const std::vector<int>& triangles() const { return _triangles; }
    int vertexCount() const { return static_cast<int>(_vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(_triangles.size() / 3); }
    bool empty() const { return _triangles.empty(); }

    /// A hash of the triangles and of the build settings: equal hashes build equal meshes.
    std::uint64_t Hash(const NavigationSettings& settings) const;

private:
    int AddVertex(const glm::vec3& vertex);
    void AddTriangle(int a, int b, int c);
    void AddBox(const glm::mat4& pose, const glm::vec3& size);
    void AddCapsule(const glm::mat4& pose, float radius, float height);
    void AddMesh(const glm::mat4& pose, const std::vector<glm::vec3>& vertices, const std::vector<int>& indices);

    std::vector<float> _vertices;
    std::vector<int> _triangles;
};

} // namespace Engine
