#pragma once

#include "BotAI/GizmosPainter.h"

namespace BotAI {

/// A sphere of SphereRadius around the component: drawn filled (as dense rings) here, as a wire in the subclass.
class GizmosSpherePainter : public GizmosPainter {
public:
    /// Metres.
    float SphereRadius = 1.0f;

    void DrawGizmo(GizmoLines& lines) const override;

    /// The three great circles about the world axes of a sphere of `radius` round `centre`.
    static void WireSphere(GizmoLines& lines, const glm::vec3& centre, float radius, const glm::vec4& color);

    static void Describe(Engine::TypeBuilder<GizmosSpherePainter>& type);

protected:
    /// A circle of `radius` round `centre` in the plane of the axes `a` and `b`.
    static void Circle(GizmoLines& lines, const glm::vec3& centre, const glm::vec3& a, const glm::vec3& b, float radius,
                       const glm::vec4& color);
    /// The three great circles about the world axes.
    void GreatCircles(GizmoLines& lines) const;
};

} // namespace BotAI
