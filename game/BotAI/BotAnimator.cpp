/*
 * Turns movement and gesture requests into animator parameters, addressed by hashes that all
 * instances share. Movement uses lasting values, gestures use triggers, and idle is entered by its
 * state name. Without an animator these calls do nothing.
 */
#include "BotAI/BotAnimator.h"

#include "animation/Animator.h"

namespace BotAI {

namespace {

/// The parameter hashes, worked out once for every enemy when the first one moves.
struct ParameterHashes {
    int speed = Engine::Animator::StringToHash("Speed");
    int isMoving = Engine::Animator::StringToHash("IsMoving");
    int attack = Engine::Animator::StringToHash("Attack");
    int lookAround = Engine::Animator::StringToHash("LookAround");
    int stopLookAround = Engine::Animator::StringToHash("StopLookAround");
};

const ParameterHashes& Hashes() {
    // Built on the first call and kept until the program ends, so the strings are hashed once and
    // the returned reference stays valid.
    static const ParameterHashes hashes;
    return hashes;
}

} // namespace

void BotAnimator::Move(float speed) {
    if (!_animator)
        return;
    _animator->SetBool(Hashes().isMoving, true);
    _animator->SetFloat(Hashes().speed, speed);
}

// Clears only the moving flag; the speed parameter keeps the value of the last Move.
void BotAnimator::StopMoving() {
    if (_animator)
        _animator->SetBool(Hashes().isMoving, false);
}

void BotAnimator::PlayAttack() {
    if (_animator)
        _animator->SetTrigger(Hashes().attack);
}

void BotAnimator::PlayLookAround() {
    if (_animator)
        _animator->SetTrigger(Hashes().lookAround);
}

void BotAnimator::StopLookAround() {
    if (_animator)
        _animator->SetTrigger(Hashes().stopLookAround);
}

void BotAnimator::PlayIdle() {
    if (_animator)
        _animator->Play(IdleStateName);
}

void BotAnimator::Describe(Engine::TypeBuilder<BotAnimator>& type) {
    type.Base<Engine::Behaviour>().Field("_animator", &BotAnimator::_animator);
}

} // namespace BotAI
