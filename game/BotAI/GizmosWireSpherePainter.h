#pragma once

#include "BotAI/GizmosSpherePainter.h"

namespace BotAI {

/// A wire sphere of SphereRadius around the component: its three great circles.
class GizmosWireSpherePainter : public GizmosSpherePainter {
public:
    void DrawGizmo(GizmoLines& lines) const override { GreatCircles(lines); }

    static void Describe(Engine::TypeBuilder<GizmosWireSpherePainter>& type);
};

} // namespace BotAI
