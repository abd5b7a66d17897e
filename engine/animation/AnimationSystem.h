#pragma once

#include "core/EngineModule.h"
#include "core/Ref.h"

#include <vector>

namespace Engine {

class Animator;
class RigBuilder;
class World;

/// The world's animation module: in the frame's animation step it steps every enabled Animator in game time, then
/// applies every RigBuilder's constraints on top of the poses just written. Animators and rigs add themselves
/// while enabled; both run in the order they were enabled, so a run repeats exactly.
class AnimationSystem final : public EngineModule {
public:
    static constexpr ModuleSlot SLOT = ModuleSlot::Animation;

    /// The module of the current world, or null when there is no world or it runs without animation.
    static AnimationSystem* Current();

    /// Steps with Time::deltaTime().
    void Step() override;
    void Step(float deltaTime);

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(RigBuilder& rig);
    void Remove(RigBuilder& rig);
    std::size_t animatorCount() const { return _animators.size(); }

private:
    std::vector<Ref<Animator>> _animators;
    std::vector<Ref<RigBuilder>> _rigs;
};

} // namespace Engine
