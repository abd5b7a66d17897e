/*
 * Plays the look-around animation for a set time, then invokes OnChangeStrategy. Execute switches
 * the animator over and starts Looking on the coroutine runner, which waits, ends the animation
 * and reports.
 */
#include "BotAI/LookAroundStrategy.h"

#include "BotAI/BotAnimator.h"
#include "Infrastructure/Services/ICoroutineRunner.h"

namespace BotAI {

LookAroundStrategy::LookAroundStrategy(Engine::Ref<BotAnimator> botAnimator, float lookAroundTime,
                                       std::function<void()> onLookAround,
                                       Infrastructure::Services::ICoroutineRunner* coroutineRunner)
    : _botAnimator(std::move(botAnimator)), _lookAroundTime(lookAroundTime), _coroutineRunner(coroutineRunner) {
    if (onLookAround)
        OnChangeStrategy.Add(std::move(onLookAround));
}

Engine::ListenerToken LookAroundStrategy::AddOnChangeStrategy(std::function<void()> listener) {
    return OnChangeStrategy.Add(std::move(listener));
}

void LookAroundStrategy::RemoveOnChangeStrategy(Engine::ListenerToken token) {
    OnChangeStrategy.Remove(token);
}

void LookAroundStrategy::Execute() {
    if (_botAnimator) {
        _botAnimator->PlayLookAround();
        _botAnimator->StopMoving();
    }
    // The strategy must be owned by a std::shared_ptr for shared_from_this to work. The routine
    // holds that pointer by value, so the object outlives the wait even if its other owners let
    // go.
    if (_coroutineRunner)
        _coroutineRunner->StartCoroutine(Looking(shared_from_this()));
}

Engine::Routine LookAroundStrategy::Looking(std::shared_ptr<LookAroundStrategy> self) {
    co_await Engine::WaitForSeconds{self->_lookAroundTime};
    // The animation ends before the listeners run, so whatever they start next finds the
    // look-around already stopped.
    if (self->_botAnimator)
        self->_botAnimator->StopLookAround();
    if (self->OnChangeStrategy.HasListeners())
        self->OnChangeStrategy.Invoke();
}

} // namespace BotAI
