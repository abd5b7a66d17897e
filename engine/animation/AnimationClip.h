#pragma once

#include "animation/BonePose.h"
#include "data/ModelAnimation.h"

#include <string>
#include <vector>

namespace Engine {

class ModelAsset;

/// Keyframe tracks on named bones, sampled at a time in seconds. Made from a model's glTF animation, or in code.
/// Immutable once made.
class AnimationClip {
public:
    /// One animated property of one bone.
    struct Track {
        /// The bone object's name.
        std::string bone;
        ModelAnimation::Path path = ModelAnimation::Path::Rotation;
        ModelAnimation::Interpolation interpolation = ModelAnimation::Interpolation::Linear;
        /// Ascending seconds, at least one.
        std::vector<float> times;
        /// One a time: xyz (translation, scale) or a quaternion as xyzw (rotation).
        std::vector<glm::vec4> values;
    };

    AnimationClip() = default;
    /// `length` in seconds; 0 takes the last keyframe time of any track.
    AnimationClip(std::string name, std::vector<Track> tracks, float length = 0.0f);
    /// The animation's channels as tracks on the bones named after their nodes.
    static AnimationClip FromModel(const ModelAsset& model, const ModelAnimation& animation);

    const std::string& name() const { return _name; }
    /// Seconds.
    float length() const { return _length; }
    const std::vector<Track>& tracks() const { return _tracks; }

    /// A state's time in seconds brought into the clip: wrapped for a looping clip, else held at its ends.
    float LocalTime(float time, bool loop) const;
    /// A track's value at `time` (seconds into the clip): the last key at or before it for a stepped track, else
    /// between the two keys around it (rotations by the shorter way round); the first or last key outside them.
    static glm::vec4 Sample(const Track& track, float time);
    /// Writes the track's value at `time` into the matching part of `pose`.
    static void Apply(const Track& track, float time, BonePose& pose);

private:
    std::string _name;
    std::vector<Track> _tracks;
    float _length = 0.0f;
};

} // namespace Engine
