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
    /// At most this many lights marked as casting (Light::shadows) cast shadows each frame; 0 draws none.
    int shadowCasters = 0;
    /// Pixels along each side of one shadow map (a point light uses six).
    int shadowResolution = 512;
    /// Shadow edges are smoothed over this many filtered reads a side: 1 (hard), 2 or 3 (softest).
    int shadowFilter = 2;
    /// How much the picture darkens towards its corners, 0..1.
    float vignette = 0.0f;
    /// Strength of the flickering film grain over the world, 0..1.
    float filmGrain = 0.0f;
    /// Surfaces read their normal and roughness maps; without them each is shaded by its material's own numbers.
    bool surfaceMaps = true;
};

} // namespace Engine
