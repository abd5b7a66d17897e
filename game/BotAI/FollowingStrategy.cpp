/*
 * Sends a navigation agent to a target and polls until it has arrived. Execute picks the next
 * target, sets up the agent and hands the routine from Following to the coroutine runner; on
 * arrival the routine invokes the listeners of OnChangeStrategy and ends. Subclasses can replace
 * the choice of target, the routine or the arrival test and keep the rest.
 */
#include "BotAI/FollowingStrategy.h"

#include "BotAI/BotAnimator.h"
#include "Infrastructure/Services/ICoroutineRunner.h"
#include "core/Debug.h"
#include "core/Transform.h"
#include "navigation/NavMeshAgent.h"

namespace BotAI {

FollowingStrategy::FollowingStrategy(float speed, float stoppingDistance,
                                     Engine::Ref<Engine::NavMeshAgent> navMeshAgent,
                                     Engine::Ref<BotAnimator> botAnimator,
                                     std::vector<Engine::Ref<Engine::GameObject>> targets,
                                     std::function<void()> onCameToPoint,
                                     Infrastructure::Services::ICoroutineRunner* coroutineRunner)
    : _stoppingDistance(stoppingDistance), _speed(speed), _navMeshAgent(std::move(navMeshAgent)),
      _botAnimator(std::move(botAnimator)), _targets(std::move(targets)), _coroutineRunner(coroutineRunner) {
    if (onCameToPoint)
        OnChangeStrategy.Add(std::move(onCameToPoint));
}

Engine::ListenerToken FollowingStrategy::AddOnChangeStrategy(std::function<void()> listener) {
    return OnChangeStrategy.Add(std::move(listener));
}

void FollowingStrategy::RemoveOnChangeStrategy(Engine::ListenerToken token) {
    OnChangeStrategy.Remove(token);
}

void FollowingStrategy::Execute() {
    SteerTowards(SelectNextTarget());
    StartRoutine(Following());
}

Engine::GameObject* FollowingStrategy::SelectNextTarget() {
    if (_targets.empty()) {
        Engine::Debug::LogError("The enemy's patrol has no points: it stands where it is.");
        return nullptr;
    }
    // The index moves before it is used, so a patrol of three points starting at index 0 visits 1,
    // 2, 0, 1; a single point stays at 0.
    _targetIndex = _targetIndex < static_cast<int>(_targets.size()) - 1 ? _targetIndex + 1 : 0;
    return _targets[_targetIndex].get();
}

// shared_from_this needs the strategy to be owned by a std::shared_ptr already; on an object
// without one it throws std::bad_weak_ptr.
Engine::Routine FollowingStrategy::Following() {
    return PollArrival(shared_from_this());
}

// With a stopping distance of 2 and the margin of 1, a remaining path of 3 or less counts as
// arrived. Without an agent the answer is false.
bool FollowingStrategy::CheckChangeCondition() {
    return _navMeshAgent && _navMeshAgent->remainingDistance() <= _stoppingDistance + _distanceEps;
}

bool FollowingStrategy::CheckRemainingDistance() {
    if (_botAnimator && _navMeshAgent)
        _botAnimator->Move(glm::length(_navMeshAgent->velocity()));
    if (!CheckChangeCondition())
        return false;
    if (OnChangeStrategy.HasListeners())
        OnChangeStrategy.Invoke();
    return true;
}

Engine::Routine FollowingStrategy::PollArrival(std::shared_ptr<FollowingStrategy> self) {
    while (true) {
        // The wait comes first, so even a target already within reach is reported one poll
        // interval after the start at the earliest. A missing agent ends the routine without
        // invoking the event.
        co_await Engine::WaitForSeconds{self->_checkTime};
        if (!self->_navMeshAgent || self->CheckRemainingDistance())
            co_return;
    }
}

void FollowingStrategy::SteerTowards(const Engine::GameObject* target) {
    if (!_navMeshAgent)
        return;
    _navMeshAgent->SetSpeed(_speed);
    // A null target leaves the agent's destination as it was, while the speed and stopping
    // distance still apply.
    if (target)
        _navMeshAgent->SetDestination(target->transform().position());
    _navMeshAgent->SetStoppingDistance(_stoppingDistance);
}

void FollowingStrategy::StartRoutine(Engine::Routine routine) {
    if (_coroutineRunner)
        _coroutineRunner->StartCoroutine(std::move(routine));
}

} // namespace BotAI
