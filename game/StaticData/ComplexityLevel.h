#pragma once

#include <string>

namespace StaticData {

/// A difficulty preset: how fast the enemy moves, how far and wide it sees, how far it hears, how long it chases.
struct ComplexityLevel {
    float WalkingSpeed = 0.0f;
    float RunningSpeed = 0.0f;
    /// degrees
    float LookingAngle = 0.0f;
    float LookingDistance = 0.0f;
    float HearingRadius = 0.0f;
    /// seconds
    float CooldownTime = 0.0f;
    /// Localisation key of the preset's description in the menu.
    std::string DescriptionKey;
};

} // namespace StaticData
