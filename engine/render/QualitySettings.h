#pragma once

#include "render/QualityLevel.h"

#include <string>
#include <vector>

namespace Engine {

/// The rendering quality levels of the project, from project/quality.json under the asset folder (read on first
/// use), and the one in effect. Only stores the choice: the renderer reads it every frame, so this works the same
/// without a window.
///
///     {"defaultLevel": 1, "levels": [{"name": "Low", "resolutionScale": 0.75, "pixelLightCount": 2,
///                                     "antiAliasing": 0}, ...]}
///
/// A missing or broken file is a logged error and leaves one "Default" level.
class QualitySettings {
public:
    static constexpr int MAX_PIXEL_LIGHTS = 8;

    /// Index of the level in effect.
    static int GetQualityLevel();
    /// An index outside the list is a logged error and changes nothing. With `applyExpensiveChanges` false the
    /// antialiasing stays as it is (rebuilding the picture buffers is costly) until a later call allows it.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);

    static const std::vector<QualityLevel>& levels();
    static std::vector<std::string> names();
    /// The level in effect.
    static const QualityLevel& current();
    /// Samples per pixel in effect (see SetQualityLevel).
    static int antiAliasing();

    /// Forgets what was read and the choice; the next question reads the file again (after the asset folder changed).
    static void Reload();

private:
    static void EnsureLoaded();

    static inline bool s_loaded = false;
    static inline std::vector<QualityLevel> s_levels;
    static inline int s_current = 0;
    static inline int s_antiAliasing = 0;
};

} // namespace Engine
