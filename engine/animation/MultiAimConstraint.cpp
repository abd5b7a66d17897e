/*
 * Measures the angle between a bone's aim direction and its target, limits and weights it, and
 * adds that turn to the bone's present rotation. Apply works from the list it is passed, not from
 * `_sourceObjects`, and has to follow the frame's pose writing.
 */
#include "animation/MultiAimConstraint.h"

#include "data/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void MultiAimConstraint::Describe(TypeBuilder<MultiAimConstraint>& type) {
    type.Field("constrainedObject", &MultiAimConstraint::constrainedObject)
        .Field("sourceObjects", &MultiAimConstraint::_sourceObjects)
        .Field("weight", &MultiAimConstraint::weight)
        .Field("aimAxis", &MultiAimConstraint::aimAxis)
        .Field("minLimit", &MultiAimConstraint::minLimit)
        .Field("maxLimit", &MultiAimConstraint::maxLimit);
}

// The weighted middle of the live sources; false when none counts.
bool MultiAimConstraint::Target(const std::vector<WeightedTransform>& sources, glm::vec3& target) const {
    // Weights need not add up to 1: sources at x = 0 with weight 1 and x = 4 with weight 3 give 12
    // / 4 = 3.
    glm::vec3 sum(0.0f);
    float total = 0.0f;
    for (const WeightedTransform& source : sources)
        if (const Transform* object = source.transform.get(); object && source.weight > 0.0f) {
            sum += object->position() * source.weight;
            total += source.weight;
        }
    if (total <= 0.0f)
        return false;
    target = sum / total;
    return true;
}

void MultiAimConstraint::Apply(const std::vector<WeightedTransform>& sources) const {
    Transform* bone = constrainedObject.get();
    const float blend = std::clamp(weight, 0.0f, 1.0f);
    glm::vec3 target;
    if (!bone || blend <= 0.0f || glm::length(aimAxis) <= 0.0f || !Target(sources, target))
        return;
    const glm::vec3 toTarget = target - bone->position();
    // A target on the bone itself gives no direction to normalise.
    if (glm::length(toTarget) < 1e-5f)
        return;
    const glm::quat rotation = bone->rotation();
    const glm::vec3 from = glm::normalize(rotation * glm::normalize(aimAxis));
    const glm::vec3 to = glm::normalize(toTarget);
    // Rounding can push the dot product just past 1, where acos returns NaN.
    const float angle = glm::degrees(std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f)));
    // The angle is never negative, so negative limits count as 0. With maxLimit 60 and weight 0.5,
    // 70° is limited to 60° and turns the bone 30°.
    const float limited = std::clamp(angle, std::max(0.0f, minLimit), std::max(0.0f, maxLimit));
    glm::vec3 axis = glm::cross(from, to);
    // Straight behind: any axis square to the aim will do.
    if (glm::length(axis) < 1e-6f)
        axis = glm::cross(from, std::abs(from.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
    const glm::quat turn = glm::angleAxis(glm::radians(limited * blend), glm::normalize(axis));
    bone->SetRotation(turn * rotation);
}

} // namespace Engine
