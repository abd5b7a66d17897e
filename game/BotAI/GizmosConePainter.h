#pragma once

#include "BotAI/GizmosPainter.h"

namespace BotAI {

/// A view frustum with its apex at the component, turned with it.
class GizmosConePainter : public GizmosPainter {
public:
    /// Degrees.
    float Fov = 60.0f;
    /// Metres.
    float MinRange = 0.0f;
    float MaxRange = 10.0f;
    /// Width over height of the drawn frustum.
    float Aspect = 1.0f;

    void DrawGizmo(GizmoLines& lines) const override;

    static void Describe(Engine::TypeBuilder<GizmosConePainter>& type);
};

} // namespace BotAI
