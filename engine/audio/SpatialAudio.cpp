/*
 * Turns a sound's position relative to the listener into a gain and a pan. Evaluate combines
 * Attenuation and Pan and weighs both by the spatial blend; everything is computed from the
 * arguments, with no stored state.
 */
#include "audio/SpatialAudio.h"

#include "core/Transform.h"

#include <algorithm>

namespace Engine {

namespace {

// Closer than this the direction to the sound means nothing: it is heard in both ears.
constexpr float SAME_PLACE = 1e-4f;

} // namespace

float SpatialAudio::Attenuation(float distance, float minDistance, float maxDistance, AudioRolloffMode mode) {
    if (distance <= minDistance)
        return 1.0f;
    if (mode == AudioRolloffMode::Linear) {
        // An empty range has no slope to follow and would divide by zero, so the sound is cut off
        // just past minDistance.
        if (maxDistance <= minDistance)
            return 0.0f;
        return std::clamp(1.0f - (distance - minDistance) / (maxDistance - minDistance), 0.0f, 1.0f);
    }
    // Beyond maxDistance a logarithmic sound stays at the level it has there.
    const float heardAt = std::min(distance, std::max(maxDistance, minDistance));
    // With a minimum of 2 and a maximum of 10, distance 4 gives 0.5, and 10 or anything further
    // gives 0.2.
    return std::clamp(minDistance / heardAt, 0.0f, 1.0f);
}

float SpatialAudio::Pan(const Transform& listener, const glm::vec3& position) {
    const glm::vec3 local = listener.InverseTransformDirection(position - listener.position());
    const float distance = glm::length(local);
    if (distance < SAME_PLACE)
        return 0.0f;
    return std::clamp(local.x / distance, -1.0f, 1.0f);
}

SpatialAudio::Mix SpatialAudio::Evaluate(const glm::vec3& position, float spatialBlend, float minDistance,
                                         float maxDistance, AudioRolloffMode mode, const Transform* listener) {
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (!listener || blend <= 0.0f)
        return {};
    const float distance = glm::length(position - listener->position());
    const float attenuation = Attenuation(distance, minDistance, maxDistance, mode);
    // At blend 0.5, an attenuation of 0.2 and a pan of 1 become gain 0.5 + 0.1 = 0.6 and pan 0.5.
    return {(1.0f - blend) + blend * attenuation, blend * Pan(*listener, position)};
}

} // namespace Engine
