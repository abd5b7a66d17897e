#pragma once

#include <glm/glm.hpp>

#include <array>

namespace Engine {

/// The space a camera sees, as six planes, for throwing away what cannot show before drawing it.
class Frustum {
public:
    /// From a world-to-clip matrix (Camera::viewProjectionMatrix).
    explicit Frustum(const glm::mat4& viewProjection);

    /// Whether any part of the sphere may be in view (conservative near the corners).
    bool Intersects(const glm::vec3& center, float radius) const;
    /// Whether the two spaces may share a point: false only when one lies wholly outside a plane of the other.
    bool Overlaps(const Frustum& other) const;

private:
    /// Whether every one of `points` lies outside one of the planes.
    bool Excludes(const std::array<glm::vec3, 8>& points) const;

    // xyz: unit normal pointing inside; w: offset, so that dot(normal, p) + w >= 0 inside.
    std::array<glm::vec4, 6> _planes;
    std::array<glm::vec3, 8> _corners;
};

} // namespace Engine
