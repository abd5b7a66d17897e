#pragma once

#include "animation/MultiAimConstraint.h"
#include "core/Behaviour.h"
#include "core/Ref.h"

#include <vector>

namespace Engine {

class AnimationSystem;
template <typename T> class TypeBuilder;

/// The rig of an animated body: the aim constraints that the animation module applies after the animators, in
/// order. Build takes a copy of every constraint's sources; after a constraint's sources change the rig must be
/// built again for the change to count. The rig builds itself when first enabled.
class RigBuilder final : public Behaviour {
public:
    /// The constraints; when left empty, Build takes every MultiAimConstraint on this object and below it.
    std::vector<Ref<MultiAimConstraint>> constraints;

    /// Takes the constraints' current sources.
    void Build();
    /// Applies the constraints with the sources of the last Build (the animation module calls this each frame).
    void Evaluate();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<RigBuilder>& type);

private:
    struct Built {
        Ref<MultiAimConstraint> constraint;
        std::vector<WeightedTransform> sources;
        /// The bone's local rotation before and after the last Apply: a bone no animation rewrote since then gets
        /// its earlier rotation back first, so that turns do not pile up from frame to frame.
        glm::quat before{1.0f, 0.0f, 0.0f, 0.0f};
        glm::quat written{1.0f, 0.0f, 0.0f, 0.0f};
        bool hasWritten = false;
    };

    static void ApplyOnce(Built& built);

    std::vector<Built> _built;
    bool _isBuilt = false;
    AnimationSystem* _system = nullptr;
};

} // namespace Engine
