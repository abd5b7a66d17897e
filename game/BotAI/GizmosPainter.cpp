/*
 * Registers the painter's colour as a field, with Engine::Behaviour as base.
 */
#include "BotAI/GizmosPainter.h"

namespace BotAI {

void GizmosPainter::Describe(Engine::TypeBuilder<GizmosPainter>& type) {
    type.Base<Engine::Behaviour>().Field("GizmoColor", &GizmosPainter::GizmoColor);
}

} // namespace BotAI
