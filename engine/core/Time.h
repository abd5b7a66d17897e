#pragma once

#include <cstdint>

namespace Engine {

/// The frame clock of the running world (see FrameClock). Game time is scaled by `timeScale`; unscaled time is
/// not. Without a running world every figure is 0.
class Time {
public:
    /// Seconds of game time since the last frame (frame time × timeScale, the frame time clamped).
    static float deltaTime();
    static float unscaledDeltaTime();
    /// Seconds of game time since the world started.
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float timeScale();
    /// 0 holds everything that waits on game time; negative values are taken as 0. Without a running world it is
    /// a logged error.
    static void SetTimeScale(float scale);
    /// Frames ticked so far; the first tick is frame 1.
    static std::uint64_t frameCount();

    /// Longest frame time taken in one step, in seconds.
    static constexpr double MAXIMUM_DELTA_TIME = 1.0 / 3.0;
};

} // namespace Engine
