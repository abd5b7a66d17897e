#pragma once

#include <nlohmann/json.hpp>

/// A difficulty under which the stranger notices nobody, stored in a saved game for runs about something else than
/// the chase (a conversation, the journal), so a walk is never cut short by a catch.
inline nlohmann::json UnnoticingComplexity() {
    return {{"WalkingSpeed", 0.1},    {"RunningSpeed", 0.1},  {"LookingAngle", 1.0},
            {"LookingDistance", 0.1}, {"HearingRadius", 0.1}, {"CooldownTime", 1.0}};
}
