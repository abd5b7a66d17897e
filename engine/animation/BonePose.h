#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

/// One bone's local pose (relative to its parent), as animation clips produce it.
struct BonePose {
    /// Metres.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    /// `from` at 0, `to` at 1; rotations by the shorter way round.
    static BonePose Blend(const BonePose& from, const BonePose& to, float weight);
    /// The shortest-path spherical interpolation of two rotations (q and -q are the same rotation).
    static glm::quat SlerpShortest(const glm::quat& from, glm::quat to, float weight);
};

} // namespace Engine
