/*
 * Blends two local poses part by part: positions and scales linearly, rotations along an arc.
 */
#include "animation/BonePose.h"

namespace Engine {

BonePose BonePose::Blend(const BonePose& from, const BonePose& to, float weight) {
    return {glm::mix(from.position, to.position, weight), SlerpShortest(from.rotation, to.rotation, weight),
            glm::mix(from.scale, to.scale, weight)};
}

glm::quat BonePose::SlerpShortest(const glm::quat& from, glm::quat to, float weight) {
    // A negative dot product means the arc between them exceeds 180 degrees; negating one takes
    // the other way round.
    if (glm::dot(from, to) < 0.0f)
        to = -to;
    return glm::normalize(glm::slerp(from, to, weight));
}

} // namespace Engine
