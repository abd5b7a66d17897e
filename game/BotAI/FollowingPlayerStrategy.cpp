/*
 * Chases one player by polling: each round waits, updates the cool-down from what the enemy sees,
 * and sends the agent to the player's current position. The routine ends on arrival or when the
 * cool-down runs out; running out also raises OnCoolDown. The same object serves later chases, so
 * giving up refills its cool-down.
 */
#include "BotAI/FollowingPlayerStrategy.h"

#include "BotAI/BotVision.h"
#include "core/Transform.h"
#include "navigation/NavMeshAgent.h"

namespace BotAI {

FollowingPlayerStrategy::FollowingPlayerStrategy(float speed, float stoppingDistance,
                                                 Engine::Ref<Engine::NavMeshAgent> navMeshAgent,
                                                 Engine::Ref<BotAnimator> botAnimator,
                                                 Engine::Ref<Engine::GameObject> player,
                                                 std::function<void()> onCameToPoint, std::function<void()> onCoolDown,
                                                 Infrastructure::Services::ICoroutineRunner* coroutineRunner,
                                                 float coolDownTime, Engine::Ref<BotVision> botVision)
    : FollowingStrategy(speed, stoppingDistance, std::move(navMeshAgent), std::move(botAnimator), {player},
                        std::move(onCameToPoint), coroutineRunner),
      _coolDownTime(coolDownTime), _startCooldownTime(coolDownTime), _player(std::move(player)),
      _botVision(std::move(botVision)) {
    if (onCoolDown)
        OnCoolDown.Add(std::move(onCoolDown));
}

Engine::GameObject* FollowingPlayerStrategy::SelectNextTarget() {
    return _player.get();
}

Engine::Routine FollowingPlayerStrategy::Following() {
    // The routine holds a shared pointer to the strategy, which keeps it alive across waits even
    // after the owner drops it. The object must therefore be owned by a shared_ptr.
    return Chase(std::static_pointer_cast<FollowingPlayerStrategy>(shared_from_this()));
}

bool FollowingPlayerStrategy::CheckChangeCondition() {
    // Nearness alone is not enough: the player must also be in sight.
    return FollowingStrategy::CheckChangeCondition() && SeesPlayer();
}

bool FollowingPlayerStrategy::SeesPlayer() const {
    return _botVision && _player && _botVision->HitPlayer(*_player, _navMeshAgent.get());
}

Engine::Routine FollowingPlayerStrategy::Chase(std::shared_ptr<FollowingPlayerStrategy> self) {
    while (self->_coolDownTime > 0.0f) {
        co_await Engine::WaitForSeconds{self->_checkTime};
        // Checked after the wait, because either object may have gone in the meantime.
        if (!self->_navMeshAgent || !self->_player)
            co_return;
        // One sighting refills the whole cool-down; every blind poll takes a poll's worth off it.
        if (self->SeesPlayer())
            self->_coolDownTime = self->_startCooldownTime;
        else
            self->_coolDownTime -= self->_checkTime;
        self->_navMeshAgent->SetDestination(self->_player->transform().position());
        // Arrival ends the routine at once. If this same poll used up the cool-down, GiveUp is
        // called here, since the call after the loop is not reached.
        if (self->CheckRemainingDistance()) {
            if (self->_coolDownTime <= 0.0f)
                self->GiveUp();
            co_return;
        }
    }
    self->GiveUp();
}

void FollowingPlayerStrategy::GiveUp() {
    // Refilled before the listeners run, since they may switch strategies. Left at 0, the next
    // chase would skip its loop and give up immediately.
    _coolDownTime = _startCooldownTime;
    if (OnCoolDown.HasListeners())
        OnCoolDown.Invoke();
}

} // namespace BotAI
