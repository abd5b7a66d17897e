#pragma once

#include "BotAI/IBotStrategy.h"
#include "core/Ref.h"

namespace BotAI {

class BotAnimator;

/// Reached the player: the catch, once per life of the player for all enemies together, then the attack gesture.
class AttackStrategy : public IBotStrategy {
public:
    /// Also marks the player alive again.
    AttackStrategy(Engine::Ref<BotAnimator> botAnimator, std::function<void()> onAttack);

    Engine::ListenerToken AddOnChangeStrategy(std::function<void()> listener) override;
    void RemoveOnChangeStrategy(Engine::ListenerToken token) override;
    void Execute() override;

    static void Reset() { _isPlayerAlive = true; }
    static bool IsPlayerAlive() { return _isPlayerAlive; }

private:
    friend class BotStrategy;

    Engine::Event<> OnChangeStrategy;
    Engine::Ref<BotAnimator> _botAnimator;
    /// One flag for every enemy: the first catch ends the player's life for all of them.
    static inline bool _isPlayerAlive = true;
};

} // namespace BotAI
