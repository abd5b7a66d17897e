#pragma once

namespace StaticData {

struct ComplexityLevel;

/// The difficulty of one game, as stored with the save record: the six numbers of a preset.
class ComplexityData {
public:
    float WalkingSpeed = 0.0f;
    float RunningSpeed = 0.0f;
    /// degrees
    float LookingAngle = 0.0f;
    float LookingDistance = 0.0f;
    float HearingRadius = 0.0f;
    /// seconds
    float CooldownTime = 0.0f;

    /// All zero; filled in field by field when a save record is read.
    ComplexityData() = default;
    /// Copies the preset's numbers and writes them to the log.
    explicit ComplexityData(const ComplexityLevel& complexityLevel);
};

} // namespace StaticData
