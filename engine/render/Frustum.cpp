/*
 * Turns a world-to-clip matrix into six inward-facing planes, then rejects a sphere as soon as it
 * lies wholly behind one of them.
 */
#include "render/Frustum.h"

namespace Engine {

Frustum::Frustum(const glm::mat4& viewProjection) {
    const glm::mat4 rows = glm::transpose(viewProjection);
    // Inside means -w <= x <= w, and likewise for y and z; w + x >= 0 becomes row 3 plus row 0.
    _planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
               rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (glm::vec4& plane : _planes)
        plane /= glm::length(glm::vec3(plane));
}

bool Frustum::Intersects(const glm::vec3& center, float radius) const {
    for (const glm::vec4& plane : _planes)
        if (glm::dot(glm::vec3(plane), center) + plane.w < -radius)
            return false;
    return true;
}

} // namespace Engine
