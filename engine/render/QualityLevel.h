#pragma once

#include <string>

namespace Engine {

/// One rendering quality level of the project (project/quality.json).
struct QualityLevel {
    std::string name = "Default";
    /// The world is drawn at this fraction of the window's pixels, then stretched; the interface is always sharp.
    float resolutionScale = 1.0f;
    /// At most this many lights shade each object.
    int pixelLightCount = 4;
    /// Samples per pixel for smoothing edges: 0 (off), 2, 4 or 8.
    int antiAliasing = 0;
};

} // namespace Engine
