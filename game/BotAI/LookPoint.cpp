/*
 * Registers the marker type under Engine::Behaviour, without fields.
 */
#include "BotAI/LookPoint.h"

namespace BotAI {

void LookPoint::Describe(Engine::TypeBuilder<LookPoint>& type) {
    type.Base<Engine::Behaviour>();
}

} // namespace BotAI
