/*
 * Takes ownership of the geometry and computes its axis-aligned box once, at construction.
 */
#include "render/Mesh.h"

namespace Engine {

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : _name(std::move(name)), _vertices(std::move(vertices)), _indices(std::move(indices)) {
    // Without vertices both corners stay at the origin, and front() below would be undefined.
    if (_vertices.empty())
        return;
    _boundsMin = _boundsMax = _vertices.front().position;
    for (const Vertex& vertex : _vertices) {
        _boundsMin = glm::min(_boundsMin, vertex.position);
        _boundsMax = glm::max(_boundsMax, vertex.position);
    }
}

} // namespace Engine
