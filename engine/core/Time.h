#pragma once

#include <cstdint>

namespace Engine {

/// The frame clock of the running world. Game time is scaled by `timeScale`; unscaled time is not.
class Time {
public:
    /// Seconds of game time since the last frame (frame time × timeScale, the frame time clamped).
    static float deltaTime() { return static_cast<float>(s_deltaTime); }
    static float unscaledDeltaTime() { return static_cast<float>(s_unscaledDeltaTime); }
    /// Seconds of game time since the world started.
    static float time() { return static_cast<float>(s_time); }
    static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
    static double timeAsDouble() { return s_time; }
    static double unscaledTimeAsDouble() { return s_unscaledTime; }
    static float timeScale() { return s_timeScale; }
    /// 0 holds everything that waits on game time; negative values are taken as 0.
    static void SetTimeScale(float scale) { s_timeScale = scale < 0.0f ? 0.0f : scale; }
    /// Frames ticked so far; the first tick is frame 1.
    static std::uint64_t frameCount() { return s_frameCount; }

    /// Longest frame time taken in one step, in seconds.
    static constexpr double MAXIMUM_DELTA_TIME = 1.0 / 3.0;

    /// The world's side: start a new clock, and begin a frame that took `frameSeconds` of real time.
    static void Reset();
    static void BeginFrame(double frameSeconds);

private:
    static inline double s_deltaTime = 0.0;
    static inline double s_unscaledDeltaTime = 0.0;
    static inline double s_time = 0.0;
    static inline double s_unscaledTime = 0.0;
    static inline float s_timeScale = 1.0f;
    static inline std::uint64_t s_frameCount = 0;
};

} // namespace Engine
