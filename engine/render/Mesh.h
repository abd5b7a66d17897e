#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// Triangles in an object's own space (metres), as the renderer uploads them. Front faces wind clockwise when
/// seen from outside, the usual rule in this left-handed world. Immutable once built.
class Mesh {
public:
    struct Vertex {
        glm::vec3 position{0.0f};
        /// Unit length, pointing out of the surface.
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        glm::vec2 uv{0.0f};
    };

    Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

    const std::string& name() const { return _name; }
    const std::vector<Vertex>& vertices() const { return _vertices; }
    /// Three per triangle.
    const std::vector<std::uint32_t>& indices() const { return _indices; }

    /// The box around every vertex, in the mesh's own space.
    const glm::vec3& boundsMin() const { return _boundsMin; }
    const glm::vec3& boundsMax() const { return _boundsMax; }
    glm::vec3 boundsCenter() const { return (_boundsMin + _boundsMax) * 0.5f; }
    /// Radius of the sphere around boundsCenter() that holds the whole box.
    float boundsRadius() const { return glm::length(_boundsMax - _boundsMin) * 0.5f; }

private:
    std::string _name;
    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    glm::vec3 _boundsMin{0.0f};
    glm::vec3 _boundsMax{0.0f};
};

} // namespace Engine
