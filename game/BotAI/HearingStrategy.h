#pragma once

#include "BotAI/FollowingStrategy.h"

namespace BotAI {

/// Walks the enemy to where the player was when the noise was heard; it does not follow the player afterwards.
class HearingStrategy : public FollowingStrategy {
public:
    HearingStrategy(float speed, float stoppingDistance, Engine::Ref<Engine::NavMeshAgent> navMeshAgent,
                    Engine::Ref<BotAnimator> botAnimator, Engine::Ref<Engine::GameObject> target,
                    std::function<void()> onCameToPoint, Infrastructure::Services::ICoroutineRunner* coroutineRunner);

    /// The destination is the target's position at this moment.
    void Execute() override;

private:
    Engine::Ref<Engine::GameObject> _target;
};

} // namespace BotAI
