/*
 * Clamps before scaling: at timeScale 2, a 0.5 s frame adds 1/3 s unscaled and 2/3 s scaled.
 */
#include "core/FrameClock.h"

#include <algorithm>

namespace Engine {

void FrameClock::BeginFrame(double frameSeconds) {
    _unscaledDeltaTime = std::clamp(frameSeconds, 0.0, MAXIMUM_DELTA_TIME);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _time += _deltaTime;
    ++_frameCount;
}

} // namespace Engine
