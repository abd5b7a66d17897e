/*
 * Produces smooth pseudo-random position and rotation offsets that drift over time. Advance moves
 * one phase per axis, and the two offset methods sample the noise at those phases without changing
 * them, so repeated reads between steps agree. ReadValue fills the gains and the profile from
 * data.
 */
#include "render/NoiseStage.h"

#include <cmath>
#include <cstdint>

namespace Engine {

namespace {

// Each axis reads its own stretch of the noise so that the axes do not move together.
constexpr std::array<float, 6> AXIS_OFFSETS{0.0f, 37.3f, 91.7f, 143.1f, 211.9f, 287.5f};

// The noise repeats every PERIOD units, so wrapping a phase by PERIOD is seamless.
constexpr float PERIOD = 4096.0f;

// Hashes a whole number to a fixed slope from -1 (low bits 0) to 1 (low bits 65535). The mask
// makes 4096 hash like 0, which is what lets PERIOD wrap without a jump; the two must change
// together.
float Gradient(std::int32_t lattice) {
    std::uint32_t h = (static_cast<std::uint32_t>(lattice) & 4095U) * 0x27d4eb2dU;
    h ^= h >> 15;
    h *= 0x85ebca6bU;
    h ^= h >> 13;
    return (static_cast<float>(h & 0xffffU) / 32767.5f) - 1.0f;
}

/// One-dimensional Perlin noise: smooth, zero at whole numbers, roughly within [-1, 1].
float Perlin(float x) {
    const float cell = std::floor(x);
    const float t = x - cell;
    const auto lattice = static_cast<std::int32_t>(cell);
    const float left = Gradient(lattice) * t;
    const float right = Gradient(lattice + 1) * (t - 1.0f);
    // This curve is flat at both ends, so neighbouring cells join smoothly; at t = 0.5 it gives
    // 0.5.
    const float fade = t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
    // Midway between slopes 1 and -1 the blend is 0.5, so doubling brings the peak to 1.
    return 2.0f * (left + (right - left) * fade);
}

} // namespace

void NoiseStage::Advance(float seconds) {
    // The order must match the axis numbers used below: 0 to 2 for position, 3 to 5 for rotation.
    const std::array<float, AXES> frequencies{_profile.positionFrequency.x, _profile.positionFrequency.y,
                                              _profile.positionFrequency.z, _profile.rotationFrequency.x,
                                              _profile.rotationFrequency.y, _profile.rotationFrequency.z};
    for (int axis = 0; axis < AXES; ++axis) {
        // Wrapped so that a long session keeps float precision in the phase.
        _phase[axis] = std::fmod(_phase[axis] + seconds * frequencies[axis] * FrequencyGain, PERIOD);
    }
}

// The offsets do not all return to zero: axis 0 does, at a whole number, while the others restart
// at their own AXIS_OFFSETS.
void NoiseStage::Reset() {
    _phase.fill(0.0f);
}

float NoiseStage::Sample(int axis, float amplitude) const {
    return amplitude * AmplitudeGain * Perlin(_phase[axis] + AXIS_OFFSETS[axis]);
}

glm::vec3 NoiseStage::positionOffset() const {
    return {Sample(0, _profile.positionAmplitude.x), Sample(1, _profile.positionAmplitude.y),
            Sample(2, _profile.positionAmplitude.z)};
}

glm::vec3 NoiseStage::rotationOffset() const {
    return {Sample(3, _profile.rotationAmplitude.x), Sample(4, _profile.rotationAmplitude.y),
            Sample(5, _profile.rotationAmplitude.z)};
}

bool ReadValue(const DataValue& value, LoadContext& context, NoiseStage& out) {
    if (!value.isObject()) {
        context.Error(value, "expected a noise object, found " + value.Describe());
        return false;
    }
    bool ok = true;
    // Settings absent from the data keep their value in out. Each read stands before "&& ok" so
    // that it still runs, and reports, after an earlier failure.
    for (const auto& [key, member] : value.Members()) {
        if (key == "amplitudeGain")
            ok = ReadValue(member, context, out.AmplitudeGain) && ok;
        else if (key == "frequencyGain")
            ok = ReadValue(member, context, out.FrequencyGain) && ok;
        else if (key == "positionAmplitude")
            ok = ReadValue(member, context, out.profile().positionAmplitude) && ok;
        else if (key == "positionFrequency")
            ok = ReadValue(member, context, out.profile().positionFrequency) && ok;
        else if (key == "rotationAmplitude")
            ok = ReadValue(member, context, out.profile().rotationAmplitude) && ok;
        else if (key == "rotationFrequency")
            ok = ReadValue(member, context, out.profile().rotationFrequency) && ok;
        else {
            context.Error(member, "unknown noise setting \"" + std::string(key) +
                                      "\" (amplitudeGain, frequencyGain, positionAmplitude, positionFrequency, "
                                      "rotationAmplitude, rotationFrequency)");
            ok = false;
        }
    }
    return ok;
}

} // namespace Engine
