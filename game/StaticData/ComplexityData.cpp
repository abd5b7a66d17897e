/*
 * Copies the six numbers of a preset into a separate object, so later changes to the preset do not
 * reach it; the description key is not taken over.
 */
#include "StaticData/ComplexityData.h"

#include "StaticData/ComplexityLevel.h"
#include "core/Debug.h"

#include <fmt/format.h>

namespace StaticData {

ComplexityData::ComplexityData(const ComplexityLevel& complexityLevel)
    : WalkingSpeed(complexityLevel.WalkingSpeed), RunningSpeed(complexityLevel.RunningSpeed),
      LookingAngle(complexityLevel.LookingAngle), LookingDistance(complexityLevel.LookingDistance),
      HearingRadius(complexityLevel.HearingRadius), CooldownTime(complexityLevel.CooldownTime) {
    // The logged line gives distance before angle and leaves out the cooldown.
    Engine::Debug::Log(fmt::format("Created:{0} {1} {2} {3} {4}", WalkingSpeed, RunningSpeed, LookingDistance,
                                   LookingAngle, HearingRadius));
}

} // namespace StaticData
