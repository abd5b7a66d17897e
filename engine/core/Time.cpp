/*
 * Answers each query from the current world's clock, looked up anew on every call, or from a
 * stopped clock when no world exists.
 */
#include "core/Time.h"

#include "core/Debug.h"
#include "core/FrameClock.h"
#include "core/World.h"

namespace Engine {

namespace {

const FrameClock& Clock() {
    static const FrameClock stopped; // read-only: what a program without a running world sees
    return World::HasCurrent() ? World::Current().clock() : stopped;
}

} // namespace

// The limit is written in both classes; the build fails if they drift apart.
static_assert(Time::MAXIMUM_DELTA_TIME == FrameClock::MAXIMUM_DELTA_TIME);

float Time::deltaTime() {
    return static_cast<float>(Clock().deltaTime());
}

float Time::unscaledDeltaTime() {
    return static_cast<float>(Clock().unscaledDeltaTime());
}

// A float grows coarse in long runs: past 131072 seconds its steps are 1/64 s, where timeAsDouble
// stays fine.
float Time::time() {
    return static_cast<float>(Clock().time());
}

float Time::unscaledTime() {
    return static_cast<float>(Clock().unscaledTime());
}

double Time::timeAsDouble() {
    return Clock().time();
}

double Time::unscaledTimeAsDouble() {
    return Clock().unscaledTime();
}

float Time::timeScale() {
    return Clock().timeScale();
}

void Time::SetTimeScale(float scale) {
    // Reads can fall back on the stopped clock, but it is const and shared, so a write is refused.
    if (!World::HasCurrent()) {
        Debug::LogError("Time::SetTimeScale: no world is running, so there is no clock to scale; create the world "
                        "first.");
        return;
    }
    World::Current().clock().SetTimeScale(scale);
}

std::uint64_t Time::frameCount() {
    return Clock().frameCount();
}

} // namespace Engine
