/*
 * Builds spheres from straight segments appended to the caller's list, which is never cleared
 * here. Every shape comes down to Circle: WireSphere calls it for three planes, and DrawGizmo adds
 * the latitude rings. A filled sphere therefore costs (3 + 7) × 32 = 320 lines.
 */
#include "BotAI/GizmosSpherePainter.h"

#include "core/Transform.h"

#include <cmath>

namespace BotAI {

namespace {
constexpr int CIRCLE_SEGMENTS = 32;
constexpr int LATITUDE_RINGS = 7;
} // namespace

// The axes must be perpendicular unit vectors, or the result is an ellipse.
void GizmosSpherePainter::Circle(GizmoLines& lines, const glm::vec3& centre, const glm::vec3& a, const glm::vec3& b,
                                 float radius, const glm::vec4& color) {
    constexpr float STEP = 2.0f * 3.14159265f / CIRCLE_SEGMENTS;
    for (int i = 0; i < CIRCLE_SEGMENTS; ++i) {
        const float from = STEP * static_cast<float>(i);
        // Computed from the index, not accumulated, so each segment starts exactly where the
        // previous one ended.
        const float to = STEP * static_cast<float>(i + 1);
        lines.push_back({centre + radius * (std::cos(from) * a + std::sin(from) * b),
                         centre + radius * (std::cos(to) * a + std::sin(to) * b), color});
    }
}

void GizmosSpherePainter::WireSphere(GizmoLines& lines, const glm::vec3& centre, float radius, const glm::vec4& color) {
    Circle(lines, centre, {1, 0, 0}, {0, 0, 1}, radius, color);
    Circle(lines, centre, {1, 0, 0}, {0, 1, 0}, radius, color);
    Circle(lines, centre, {0, 1, 0}, {0, 0, 1}, radius, color);
}

void GizmosSpherePainter::GreatCircles(GizmoLines& lines) const {
    WireSphere(lines, transform().position(), SphereRadius, GizmoColor);
}

void GizmosSpherePainter::DrawGizmo(GizmoLines& lines) const {
    GreatCircles(lines);
    // Rings of latitude give the line drawing the look of a filled ball.
    const glm::vec3 centre = transform().position();
    for (int ring = 1; ring <= LATITUDE_RINGS; ++ring) {
        // Spreads the rings evenly between the poles and leaves the poles out: with radius 2, ring
        // 1 lies at -1.5, ring 4 at 0 and ring 7 at 1.5.
        const float height = SphereRadius * (2.0f * static_cast<float>(ring) / (LATITUDE_RINGS + 1) - 1.0f);
        // Pythagoras gives the ring's radius: at height -1.5 in a sphere of radius 2 it is √(4 -
        // 2.25), about 1.32.
        const float radius = std::sqrt(std::max(0.0f, SphereRadius * SphereRadius - height * height));
        Circle(lines, centre + glm::vec3(0, height, 0), {1, 0, 0}, {0, 0, 1}, radius, GizmoColor);
    }
}

void GizmosSpherePainter::Describe(Engine::TypeBuilder<GizmosSpherePainter>& type) {
    type.Base<GizmosPainter>().Field("SphereRadius", &GizmosSpherePainter::SphereRadius);
}

} // namespace BotAI
