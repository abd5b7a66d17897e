#pragma once

#include "BotAI/IBotStrategy.h"
#include "core/Event.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "core/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class NavMeshAgent;
}

namespace Infrastructure::Services {
class ICoroutineRunner;
}

namespace BotAI {

class BotAnimator;

/// Walks the enemy to a target with the navigation agent and polls every half second for arrival; used as is for
/// the patrol, which goes round its targets in order, one leg per Execute. Each Execute starts one more routine on
/// the controller; routines are never stopped by another strategy becoming active, only by their own end.
class FollowingStrategy : public IBotStrategy, public std::enable_shared_from_this<FollowingStrategy> {
public:
    FollowingStrategy() = default;
    FollowingStrategy(float speed, float stoppingDistance, Engine::Ref<Engine::NavMeshAgent> navMeshAgent,
                      Engine::Ref<BotAnimator> botAnimator, std::vector<Engine::Ref<Engine::GameObject>> targets,
                      std::function<void()> onCameToPoint, Infrastructure::Services::ICoroutineRunner* coroutineRunner);

    Engine::ListenerToken AddOnChangeStrategy(std::function<void()> listener) override;
    void RemoveOnChangeStrategy(Engine::ListenerToken token) override;
    /// Speed, the destination (the next target's position now), the stopping distance, then the poll routine.
    void Execute() override;

    /// The patrol: the next point in order, wrapping after the last.
    virtual Engine::GameObject* SelectNextTarget();
    virtual Engine::Routine Following();
    /// Arrived: the path ahead is no longer than the stopping distance plus one metre.
    virtual bool CheckChangeCondition();
    /// Feeds the animator the agent's speed; when the change condition holds, invokes OnChangeStrategy and is true.
    bool CheckRemainingDistance();

    int TargetIndex() const { return _targetIndex; }

protected:
    /// The arrival poll shared by the patrol and the hearing strategy; keeps the strategy alive while it runs.
    static Engine::Routine PollArrival(std::shared_ptr<FollowingStrategy> self);
    /// Speed and stopping distance, and the destination when `target` is set.
    void SteerTowards(const Engine::GameObject* target);
    void StartRoutine(Engine::Routine routine);

    Engine::Event<> OnChangeStrategy;
    float _stoppingDistance = 0.0f;
    float _speed = 0.0f;
    Engine::Ref<Engine::NavMeshAgent> _navMeshAgent;
    Engine::Ref<BotAnimator> _botAnimator;
    std::vector<Engine::Ref<Engine::GameObject>> _targets;
    Infrastructure::Services::ICoroutineRunner* _coroutineRunner = nullptr;
    float _checkTime = 0.5f;
    float _distanceEps = 1.0f;
    int _targetIndex = 0;
};

} // namespace BotAI
