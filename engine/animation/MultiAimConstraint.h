#pragma once

#include "animation/WeightedTransform.h"
#include "core/Behaviour.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

template <typename T> class TypeBuilder;

/// Turns a bone so that one of its local axes points at the weighted middle of its source objects, on top of the
/// pose the animator wrote this frame. `weight` blends the turn in (0: the animation alone, 1: fully aimed). The
/// sources take effect when the RigBuilder above builds the rig, so changing them means building it again.
class MultiAimConstraint final : public Behaviour {
public:
    /// The bone that turns (the head).
    Ref<Transform> constrainedObject;
    /// 0..1
    float weight = 1.0f;
    /// The bone's own axis that is turned towards the target (+Z: its forward).
    glm::vec3 aimAxis{0.0f, 0.0f, 1.0f};
    /// Degrees: the turn is held between these (0..180; a turn of 70° with maxLimit 60 stops at 60°).
    float minLimit = -180.0f;
    float maxLimit = 180.0f;

    const std::vector<WeightedTransform>& sourceObjects() const { return _sourceObjects; }
    /// Replaces the sources; they take effect at the next RigBuilder::Build.
    void SetSourceObjects(std::vector<WeightedTransform> sources) { _sourceObjects = std::move(sources); }

    /// Turns the bone towards `sources` (the rig's built copy of the source list), scaled by `weight`.
    void Apply(const std::vector<WeightedTransform>& sources) const;

    static void Describe(TypeBuilder<MultiAimConstraint>& type);

private:
    bool Target(const std::vector<WeightedTransform>& sources, glm::vec3& target) const;

    std::vector<WeightedTransform> _sourceObjects;
};

} // namespace Engine
