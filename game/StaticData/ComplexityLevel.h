#pragma once

#include "data/Asset.h"
#include "data/TypeRegistry.h"

#include <string>
#include <utility>

namespace StaticData {

/// A difficulty preset: how fast the enemy moves, how far and wide it sees, how far it hears, how long it chases.
struct ComplexityLevel : public Engine::Asset {
    /// metres per second, patrolling or following a noise
    float WalkingSpeed = 0.0f;
    /// metres per second, chasing the player
    float RunningSpeed = 0.0f;
    /// degrees
    float LookingAngle = 0.0f;
    /// metres
    float LookingDistance = 0.0f;
    /// metres
    float HearingRadius = 0.0f;
    /// seconds
    float CooldownTime = 0.0f;
    /// Localisation key of the preset's description in the menu.
    std::string DescriptionKey;

    ComplexityLevel() = default;
    ComplexityLevel(float walkingSpeed, float runningSpeed, float lookingAngle, float lookingDistance,
                    float hearingRadius, float cooldownTime, std::string descriptionKey)
        : WalkingSpeed(walkingSpeed), RunningSpeed(runningSpeed), LookingAngle(lookingAngle),
          LookingDistance(lookingDistance), HearingRadius(hearingRadius), CooldownTime(cooldownTime),
          DescriptionKey(std::move(descriptionKey)) {}

    static void Describe(Engine::TypeBuilder<ComplexityLevel>& type) {
        type.Field("WalkingSpeed", &ComplexityLevel::WalkingSpeed)
            .Field("RunningSpeed", &ComplexityLevel::RunningSpeed)
            .Field("LookingAngle", &ComplexityLevel::LookingAngle)
            .Field("LookingDistance", &ComplexityLevel::LookingDistance)
            .Field("HearingRadius", &ComplexityLevel::HearingRadius)
            .Field("CooldownTime", &ComplexityLevel::CooldownTime)
            .Field("DescriptionKey", &ComplexityLevel::DescriptionKey);
    }
};

} // namespace StaticData
