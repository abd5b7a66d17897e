#pragma once

#include <cstdint>

namespace Engine {

/// The frame clock of one world: game time (scaled by `timeScale`), unscaled time and the frame count. The world
/// advances it once per tick; Time's accessors read the running world's clock.
class FrameClock {
public:
    /// Longest frame time taken in one step, in seconds.
    static constexpr double MAXIMUM_DELTA_TIME = 1.0 / 3.0;

    /// Begins a frame that took `frameSeconds` of real time (clamped to MAXIMUM_DELTA_TIME).
    void BeginFrame(double frameSeconds);

    double deltaTime() const { return _deltaTime; }
    double unscaledDeltaTime() const { return _unscaledDeltaTime; }
    double time() const { return _time; }
    double unscaledTime() const { return _unscaledTime; }
    float timeScale() const { return _timeScale; }
    /// 0 holds everything that waits on game time; negative values are taken as 0.
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    /// Frames begun so far; the first is frame 1.
    std::uint64_t frameCount() const { return _frameCount; }

private:
    double _deltaTime = 0.0;
    double _unscaledDeltaTime = 0.0;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    float _timeScale = 1.0f;
    std::uint64_t _frameCount = 0;
};

} // namespace Engine
