/*
 * Registers the wire sphere under GizmosSpherePainter, adding no fields itself.
 */
#include "BotAI/GizmosWireSpherePainter.h"

namespace BotAI {

void GizmosWireSpherePainter::Describe(Engine::TypeBuilder<GizmosWireSpherePainter>& type) {
    type.Base<GizmosSpherePainter>();
}

} // namespace BotAI
