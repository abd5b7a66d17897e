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

private:
    // xyz: unit normal pointing inside; w: offset, so that dot(normal, p) + w >= 0 inside.
    std::array<glm::vec4, 6> _planes;
};

} // namespace Engine
