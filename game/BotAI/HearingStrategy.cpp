/*
 * Steers the agent to a single target and then reuses the inherited arrival poll.
 */
#include "BotAI/HearingStrategy.h"

namespace BotAI {

HearingStrategy::HearingStrategy(float speed, float stoppingDistance, Engine::Ref<Engine::NavMeshAgent> navMeshAgent,
                                 Engine::Ref<BotAnimator> botAnimator, Engine::Ref<Engine::GameObject> target,
                                 std::function<void()> onCameToPoint,
                                 Infrastructure::Services::ICoroutineRunner* coroutineRunner)
    : FollowingStrategy(speed, stoppingDistance, std::move(navMeshAgent), std::move(botAnimator), {},
                        std::move(onCameToPoint), coroutineRunner),
      _target(std::move(target)) {}

// Replaces the inherited version because the base was given an empty target list: its
// SelectNextTarget would log an error and return null.
void HearingStrategy::Execute() {
    SteerTowards(_target.get());
    StartRoutine(Following());
}

} // namespace BotAI
