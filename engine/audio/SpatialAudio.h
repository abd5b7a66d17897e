#pragma once

#include "audio/AudioRolloffMode.h"

#include <glm/glm.hpp>

namespace Engine {

class Transform;

/// How a sound placed in the world is heard by the listener: the fall-off of its volume with distance and its
/// pan between the ears.
class SpatialAudio {
public:
    struct Mix {
        /// Multiplies the source's volume, 0..1.
        float Gain = 1.0f;
        /// -1 all in the left ear, 0 centred, +1 all in the right ear.
        float Pan = 0.0f;
    };

    /// The volume factor at `distance` metres, 0..1 (see AudioRolloffMode).
    static float Attenuation(float distance, float minDistance, float maxDistance, AudioRolloffMode mode);
    /// The sideways part of the direction from the listener to the sound, in the listener's own axes (+X right):
    /// +1 straight to the right, -1 straight to the left, 0 ahead, behind or at the listener.
    static float Pan(const Transform& listener, const glm::vec3& position);
    /// A sound at `position` blended between 2-D (spatialBlend 0: full volume, centred) and 3-D (1: fall-off and
    /// pan). Without a listener every sound is heard as 2-D.
    static Mix Evaluate(const glm::vec3& position, float spatialBlend, float minDistance, float maxDistance,
                        AudioRolloffMode mode, const Transform* listener);
};

} // namespace Engine
