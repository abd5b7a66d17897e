/*
 * Takes six planes and eight corners out of a view-projection matrix and uses them for quick
 * visibility tests. The tests may keep something that is just out of view, but reject only what
 * lies wholly beyond one plane.
 */
#include "render/Frustum.h"

#include <algorithm>

namespace Engine {

Frustum::Frustum(const glm::mat4& viewProjection) {
    // A point is inside when -w <= x <= w in clip space, and likewise for y and z. Each limit is
    // the last matrix row plus or minus another; glm stores columns, hence the transpose.
    const glm::mat4 rows = glm::transpose(viewProjection);
    _planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
               rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    // Unit normals make the plane equation a distance, which Intersects compares with a radius.
    for (glm::vec4& plane : _planes)
        plane /= glm::length(glm::vec3(plane));
    const glm::mat4 clipToWorld = glm::inverse(viewProjection);
    for (std::size_t i = 0; i < _corners.size(); ++i) {
        // Bits 0, 1 and 2 of i choose the side in x, y and z: corner 5 is (1, -1, 1).
        const glm::vec4 clip(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f, 1.0f);
        const glm::vec4 world = clipToWorld * clip;
        _corners[i] = glm::vec3(world) / world.w;
    }
}

// All the points must be outside the same plane. Points spread beyond different planes are not
// excluded.
bool Frustum::Excludes(const std::array<glm::vec3, 8>& points) const {
    for (const glm::vec4& plane : _planes)
        if (std::all_of(points.begin(), points.end(),
                        [&](const glm::vec3& point) { return glm::dot(glm::vec3(plane), point) + plane.w < 0.0f; }))
            return true;
    return false;
}

bool Frustum::Overlaps(const Frustum& other) const {
    return !Excludes(other._corners) && !other.Excludes(_corners);
}

bool Frustum::Intersects(const glm::vec3& center, float radius) const {
    for (const glm::vec4& plane : _planes)
        if (glm::dot(glm::vec3(plane), center) + plane.w < -radius)
            return false;
    return true;
}

} // namespace Engine
