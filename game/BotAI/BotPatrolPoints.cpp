/*
 * Registers the patrol point list as a field of the type.
 */
#include "BotAI/BotPatrolPoints.h"

namespace BotAI {

void BotPatrolPoints::Describe(Engine::TypeBuilder<BotPatrolPoints>& type) {
    type.Base<Engine::Behaviour>().Field("PatrolPoints", &BotPatrolPoints::PatrolPoints);
}

} // namespace BotAI
