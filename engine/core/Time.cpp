#include "core/Time.h"

#include <algorithm>

namespace Engine {

void Time::Reset() {
    s_deltaTime = s_unscaledDeltaTime = s_time = s_unscaledTime = 0.0;
    s_timeScale = 1.0f;
    s_frameCount = 0;
}

void Time::BeginFrame(double frameSeconds) {
    s_unscaledDeltaTime = std::clamp(frameSeconds, 0.0, MAXIMUM_DELTA_TIME);
    s_deltaTime = s_unscaledDeltaTime * s_timeScale;
    s_unscaledTime += s_unscaledDeltaTime;
    s_time += s_deltaTime;
    ++s_frameCount;
}

} // namespace Engine
