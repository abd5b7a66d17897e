#pragma once

#include "physics/Collider.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A static triangle mesh in the object's own space: level floors, walls and props. Either its own vertices and
/// triangle list, or a primitive: "Box" (a 1 m cube around the origin) or "Plane" (10 × 10 m on XZ, facing up).
/// A mesh has no inside: only its surface is hit.
class MeshCollider : public Collider {
public:
    const std::vector<glm::vec3>& vertices() const { return _vertices; }
    /// Three vertex indices per triangle.
    const std::vector<int>& triangles() const { return _triangles; }
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles);
    const std::string& primitive() const { return _primitive; }
    /// "Box", "Plane", or "" for the collider's own mesh.
    void SetPrimitive(std::string_view primitive);

    ColliderShape shape() const override;

    static void Describe(TypeBuilder<MeshCollider>& type);

private:
    std::vector<glm::vec3> _vertices;
    std::vector<int> _triangles;
    std::string _primitive;
};

} // namespace Engine
