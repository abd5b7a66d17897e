#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

namespace Engine {
class Animator;
}

namespace BotAI {

/// Drives the enemy's animator: walking speed, moving or not, and the attack and look-around gestures.
class BotAnimator : public Engine::MonoBehaviour {
public:
    static constexpr const char* IdleStateName = "Idle";

    void Move(float speed);
    void StopMoving();
    void PlayAttack();
    void PlayLookAround();
    void StopLookAround();
    /// Straight to the idle state, without a cross-fade (a fresh start of the level).
    void PlayIdle();

    static void Describe(Engine::TypeBuilder<BotAnimator>& type);

private:
    Engine::Ref<Engine::Animator> _animator;
};

} // namespace BotAI
