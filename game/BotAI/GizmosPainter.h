#pragma once

#include "BotAI/GizmoLine.h"
#include "core/Behaviour.h"
#include "data/TypeRegistry.h"

#include <glm/glm.hpp>

namespace BotAI {

/// A component that shows the shape behind its numbers: the same values that drive the enemy's senses are what
/// the debug overlay draws.
class GizmosPainter : public Engine::MonoBehaviour {
public:
    glm::vec4 GizmoColor{1.0f, 1.0f, 1.0f, 1.0f};

    /// Appends the shape's lines, in world space and GizmoColor.
    virtual void DrawGizmo(GizmoLines& lines) const = 0;

    static void Describe(Engine::TypeBuilder<GizmosPainter>& type);
};

} // namespace BotAI
