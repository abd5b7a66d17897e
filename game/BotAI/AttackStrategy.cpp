/*
 * Lets a catch through only while a static flag, shared by all instances, is true: Execute
 * notifies its listeners, plays the gesture and then clears the flag. Later calls do nothing until
 * the flag is set again.
 */
#include "BotAI/AttackStrategy.h"

#include "BotAI/BotAnimator.h"

namespace BotAI {

AttackStrategy::AttackStrategy(Engine::Ref<BotAnimator> botAnimator, std::function<void()> onAttack)
    : _botAnimator(std::move(botAnimator)) {
    _isPlayerAlive = true;
    // An empty function is not registered, because calling an empty std::function throws.
    if (onAttack)
        OnChangeStrategy.Add(std::move(onAttack));
}

Engine::ListenerToken AttackStrategy::AddOnChangeStrategy(std::function<void()> listener) {
    return OnChangeStrategy.Add(std::move(listener));
}

void AttackStrategy::RemoveOnChangeStrategy(Engine::ListenerToken token) {
    OnChangeStrategy.Remove(token);
}

void AttackStrategy::Execute() {
    if (_isPlayerAlive) {
        if (OnChangeStrategy.HasListeners())
            OnChangeStrategy.Invoke();
        if (_botAnimator)
            _botAnimator->PlayAttack();
    }
    _isPlayerAlive = false;
}

} // namespace BotAI
