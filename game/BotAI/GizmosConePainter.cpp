/*
 * Draws a view frustum as twelve line segments. Corners computes the rectangle across the view at
 * a given distance from the component's transform, and DrawGizmo joins the one at MinRange to the
 * one at MaxRange.
 */
#include "BotAI/GizmosConePainter.h"

#include "core/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace BotAI {

namespace {

/// The four corners of the frustum's cross-section at `distance`, in world space.
std::array<glm::vec3, 4> Corners(const Engine::Transform& eye, float fov, float aspect, float distance) {
    // A frustum can open to less than 180 degrees; wider cones are drawn at their widest.
    const float halfHeight = distance * std::tan(glm::radians(std::clamp(fov, 0.0f, 179.0f) * 0.5f));
    // The angle sets the height and the aspect derives the width from it, so Fov is the vertical
    // opening. At 60 degrees and distance 10, half the height is 10 * tan(30°), about 5.77.
    const float halfWidth = halfHeight * aspect;
    const glm::vec3 centre = eye.position() + eye.forward() * distance;
    const glm::vec3 right = eye.right() * halfWidth;
    const glm::vec3 up = eye.up() * halfHeight;
    // The corners go round the rectangle; DrawGizmo relies on neighbouring indices sharing an
    // edge.
    return {centre - right - up, centre + right - up, centre + right + up, centre - right + up};
}

} // namespace

void GizmosConePainter::DrawGizmo(GizmoLines& lines) const {
    const Engine::Transform& eye = transform();
    // With MinRange 0 the four near corners coincide at the apex.
    const auto nearCorners = Corners(eye, Fov, Aspect, MinRange);
    const auto farCorners = Corners(eye, Fov, Aspect, MaxRange);
    for (std::size_t i = 0; i < 4; ++i) {
        // Wraps 3 back to 0 to close the rectangle.
        const std::size_t next = (i + 1) % 4;
        lines.push_back({nearCorners[i], nearCorners[next], GizmoColor});
        lines.push_back({farCorners[i], farCorners[next], GizmoColor});
        lines.push_back({nearCorners[i], farCorners[i], GizmoColor});
    }
}

void GizmosConePainter::Describe(Engine::TypeBuilder<GizmosConePainter>& type) {
    type.Base<GizmosPainter>()
        .Field("Fov", &GizmosConePainter::Fov)
        .Field("MinRange", &GizmosConePainter::MinRange)
        .Field("MaxRange", &GizmosConePainter::MaxRange)
        .Field("Aspect", &GizmosConePainter::Aspect);
}

} // namespace BotAI
