/*
 * Turns keyframe tracks into bone poses. The constructor drops unusable tracks and settles the
 * length, which lets sampling rely on at least one key per track and one value per key. A caller
 * first brings a state's time into the clip with LocalTime, then calls Apply for each track, which
 * samples it and writes one part of the pose.
 */
#include "animation/AnimationClip.h"

#include "data/ModelAsset.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// glm's constructor takes w first, while the keys are stored as xyzw.
glm::quat AsRotation(const glm::vec4& xyzw) {
    return glm::quat(xyzw.w, xyzw.x, xyzw.y, xyzw.z);
}

} // namespace

AnimationClip::AnimationClip(std::string name, std::vector<Track> tracks, float length)
    : _name(std::move(name)), _tracks(std::move(tracks)), _length(length) {
    // A track without keys, or with a value short, has nothing to sample.
    std::erase_if(_tracks,
                  [](const Track& track) { return track.times.empty() || track.values.size() != track.times.size(); });
    // A given length wins over the keys. With length 0, tracks ending at 1.0 and 2.5 seconds make
    // a clip of 2.5.
    if (_length > 0.0f)
        return;
    for (const Track& track : _tracks)
        if (!track.times.empty())
            _length = std::max(_length, track.times.back());
}

AnimationClip AnimationClip::FromModel(const ModelAsset& model, const ModelAnimation& animation) {
    std::vector<Track> tracks;
    tracks.reserve(animation.channels.size());
    for (const ModelAnimation::Channel& channel : animation.channels) {
        // Channels may share a sampler, so each track gets its own copy of the keys. The sampler
        // and node indices must be valid; they are not checked here.
        const ModelAnimation::Sampler& sampler = animation.samplers[static_cast<std::size_t>(channel.sampler)];
        tracks.push_back({model.nodes[static_cast<std::size_t>(channel.node)].name, channel.path, sampler.interpolation,
                          sampler.times, sampler.values});
    }
    return AnimationClip(animation.name, std::move(tracks), animation.duration);
}

float AnimationClip::LocalTime(float time, bool loop) const {
    if (_length <= 0.0f)
        return 0.0f;
    if (!loop)
        return std::clamp(time, 0.0f, _length);
    // fmod keeps the sign of the time, hence the correction. In a clip of 2 seconds, 5.0 becomes
    // 1.0 and -0.5 becomes 1.5; exactly 2.0 becomes 0.
    const float wrapped = std::fmod(time, _length);
    return wrapped < 0.0f ? wrapped + _length : wrapped;
}

glm::vec4 AnimationClip::Sample(const Track& track, float time) {
    const std::vector<float>& times = track.times;
    if (time <= times.front())
        return track.values.front();
    if (time >= times.back())
        return track.values.back();
    // The first key after `time`; the one before it is the key in force.
    const std::size_t next =
        static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    // The two early returns leave `time` strictly between the first and last key, so `next` is at
    // least 1 and within the list.
    const std::size_t previous = next - 1;
    if (track.interpolation == ModelAnimation::Interpolation::Step)
        return track.values[previous];
    const float span = times[next] - times[previous];
    // Between keys at 1.0 and 3.0 seconds, a time of 1.5 gives a weight of 0.25.
    const float weight = span > 0.0f ? (time - times[previous]) / span : 0.0f;
    if (track.path != ModelAnimation::Path::Rotation)
        return glm::mix(track.values[previous], track.values[next], weight);
    const glm::quat rotation =
        BonePose::SlerpShortest(AsRotation(track.values[previous]), AsRotation(track.values[next]), weight);
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

void AnimationClip::Apply(const Track& track, float time, BonePose& pose) {
    const glm::vec4 value = Sample(track, time);
    switch (track.path) {
    case ModelAnimation::Path::Translation:
        pose.position = glm::vec3(value);
        break;
    case ModelAnimation::Path::Rotation:
        // Held and stepped keys come back from Sample as stored, so unit length is restored here.
        pose.rotation = glm::normalize(AsRotation(value));
        break;
    case ModelAnimation::Path::Scale:
        pose.scale = glm::vec3(value);
        break;
    }
}

} // namespace Engine
