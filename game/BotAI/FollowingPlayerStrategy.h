#pragma once

#include "BotAI/FollowingStrategy.h"

namespace BotAI {

class BotVision;

/// The chase: runs at the player, re-aims at the player's position every half second, attacks when close and in
/// sight, and gives up once the player has been out of sight for the whole cool-down. All chase routines of one
/// object share the remaining cool-down.
class FollowingPlayerStrategy : public FollowingStrategy {
public:
    FollowingPlayerStrategy(float speed, float stoppingDistance, Engine::Ref<Engine::NavMeshAgent> navMeshAgent,
                            Engine::Ref<BotAnimator> botAnimator, Engine::Ref<Engine::GameObject> player,
                            std::function<void()> onCameToPoint, std::function<void()> onCoolDown,
                            Infrastructure::Services::ICoroutineRunner* coroutineRunner, float coolDownTime,
                            Engine::Ref<BotVision> botVision);

    Engine::ListenerToken AddOnCoolDown(std::function<void()> listener) { return OnCoolDown.Add(std::move(listener)); }
    void RemoveOnCoolDown(Engine::ListenerToken token) { OnCoolDown.Remove(token); }

    Engine::GameObject* SelectNextTarget() override;
    Engine::Routine Following() override;
    /// Close enough, and only then, the player in sight.
    bool CheckChangeCondition() override;

    float CoolDownTime() const { return _coolDownTime; }

private:
    static Engine::Routine Chase(std::shared_ptr<FollowingPlayerStrategy> self);
    bool SeesPlayer() const;
    /// Refills the cool-down and reports that the chase is over.
    void GiveUp();

    Engine::Event<> OnCoolDown;
    float _coolDownTime = 0.0f;
    float _startCooldownTime = 0.0f;
    Engine::Ref<Engine::GameObject> _player;
    Engine::Ref<BotVision> _botVision;
};

} // namespace BotAI
