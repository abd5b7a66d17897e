#pragma once

#include "data/FieldReaders.h"

#include <glm/glm.hpp>

#include <array>

namespace Engine {

/// A virtual camera's procedural shake: smooth Perlin noise per axis, scaled by the profile and by two gains
/// that the game steers at run time. Offsets are in the camera's own frame.
class NoiseStage {
public:
    /// Per-axis shake of the profile, before the gains: position in metres, rotation in degrees (x pitch, y yaw,
    /// z roll), frequencies in cycles per second.
    struct Profile {
        glm::vec3 positionAmplitude{0.0f};
        glm::vec3 positionFrequency{0.0f};
        glm::vec3 rotationAmplitude{0.0f};
        glm::vec3 rotationFrequency{0.0f};
    };

    /// Multiplies every amplitude of the profile; 0 holds the camera still.
    float AmplitudeGain = 1.0f;
    /// Multiplies every frequency of the profile; changing it changes the pace without a jump in the shake.
    float FrequencyGain = 1.0f;

    const Profile& profile() const { return _profile; }
    void SetProfile(const Profile& profile) { _profile = profile; }
    Profile& profile() { return _profile; }

    /// Moves the noise on by `seconds` at the current frequencies.
    void Advance(float seconds);
    /// Back to the start of the noise.
    void Reset();

    glm::vec3 positionOffset() const;
    /// Euler degrees.
    glm::vec3 rotationOffset() const;

private:
    static constexpr int AXES = 6;
    float Sample(int axis, float amplitude) const;

    Profile _profile;
    std::array<float, AXES> _phase{};
};

/// {"amplitudeGain": 1, "frequencyGain": 1, "positionAmplitude": [x, y, z], "positionFrequency": [x, y, z],
///  "rotationAmplitude": [x, y, z], "rotationFrequency": [x, y, z]}; every key optional.
bool ReadValue(const DataValue& value, LoadContext& context, NoiseStage& out);

} // namespace Engine
