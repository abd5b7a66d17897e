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

    /// The stored fields in their stored order: the one list that both writing and reading the record walk.
    template <typename Self, typename Visitor> static void VisitFields(Self& self, Visitor& visit) {
        visit("WalkingSpeed", self.WalkingSpeed);
        visit("RunningSpeed", self.RunningSpeed);
        visit("LookingAngle", self.LookingAngle);
        visit("LookingDistance", self.LookingDistance);
        visit("HearingRadius", self.HearingRadius);
        visit("CooldownTime", self.CooldownTime);
    }
};

} // namespace StaticData
