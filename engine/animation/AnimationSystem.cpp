/*
 * Keeps the lists of enabled animators and rigs and runs them once a step. Animators go first,
 * because the rigs' constraints work on the poses just written. The lists hold Refs, which are
 * tested before use.
 */
#include "animation/AnimationSystem.h"

#include "animation/Animator.h"
#include "animation/RigBuilder.h"
#include "core/Time.h"
#include "core/World.h"

#include <algorithm>

namespace Engine {

namespace {

// Also sweeps out entries whose object is gone, so the lists do not gather dead ones.
template <typename T> void Forget(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const Ref<T>& entry) { return !entry || entry.get() == &item; });
}

} // namespace

AnimationSystem* AnimationSystem::Current() {
    return World::HasCurrent() ? World::Current().Find<AnimationSystem>() : nullptr;
}

void AnimationSystem::Step() {
    Step(Time::deltaTime());
}

void AnimationSystem::Step(float deltaTime) {
    // Index loops: a list only shrinks through Remove, which no step calls.
    for (std::size_t i = 0; i < _animators.size(); ++i)
        if (Animator* animator = _animators[i].get())
            animator->Step(deltaTime);
    for (std::size_t i = 0; i < _rigs.size(); ++i)
        if (RigBuilder* rig = _rigs[i].get())
            rig->Evaluate();
}

void AnimationSystem::Add(Animator& animator) {
    // Forgetting first keeps an item from being listed, and so stepped, twice; adding it again
    // moves it to the end.
    Forget(_animators, animator);
    _animators.emplace_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    Forget(_animators, animator);
}

void AnimationSystem::Add(RigBuilder& rig) {
    Forget(_rigs, rig);
    _rigs.emplace_back(&rig);
}

void AnimationSystem::Remove(RigBuilder& rig) {
    Forget(_rigs, rig);
}

} // namespace Engine
