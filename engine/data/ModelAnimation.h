#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Engine {

/// An animation of a model as the file stores it: keyframe tracks on node translations, rotations and scales.
/// AnimationClip (engine/animation) samples it.
struct ModelAnimation {
    enum class Path { Translation, Rotation, Scale };
    enum class Interpolation { Step, Linear };

    /// Keyframes: ascending times in seconds and one value each (xyz for translation and scale, a quaternion
    /// as xyzw for rotation, in this world's axes).
    struct Sampler {
        std::vector<float> times;
        std::vector<glm::vec4> values;
        Interpolation interpolation = Interpolation::Linear;
    };

    struct Channel {
        /// Node index in the model.
        int node = -1;
        Path path = Path::Translation;
        /// Index into `samplers`.
        int sampler = -1;
    };

    std::string name;
    std::vector<Sampler> samplers;
    std::vector<Channel> channels;
    /// Seconds: the last keyframe time of any sampler.
    float duration = 0.0f;
};

} // namespace Engine
