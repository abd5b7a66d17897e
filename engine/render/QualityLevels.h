#pragma once

#include "core/EngineModule.h"
#include "render/QualityLevel.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {

class PreferenceStore;

/// The rendering quality levels of one world (its Quality module; QualitySettings reaches it), from
/// project/quality.json under the world's asset folder (read on first question), and the one in effect. Only
/// stores the choice: the renderer reads it every frame, so this works the same without a window.
///
///     {"defaultLevel": 1, "levels": [{"name": "Low", "resolutionScale": 0.75, "pixelLightCount": 2,
///                                     "antiAliasing": 0, "shadowCasters": 0, "shadowResolution": 512,
///                                     "shadowFilter": 2, "vignette": 0, "filmGrain": 0}, ...]}
///
/// A missing or broken file is a logged error and leaves one "Default" level.
///
/// Given a preference store, a level chosen with its expensive changes is remembered there ("RenderQuality") and is
/// the level in effect at the next start, as a platform keeps its quality setting: the menu's settings only show
/// the stored choice until they are saved again, so without it a restart would draw at the default level.
class QualityLevels final : public EngineModule {
public:
    static constexpr ModuleSlot SLOT = ModuleSlot::Quality;
    static constexpr const char* STORED_LEVEL_KEY = "RenderQuality";

    explicit QualityLevels(PreferenceStore* preferences = nullptr) : _preferences(preferences) {}
    static constexpr int MAX_PIXEL_LIGHTS = 8;
    static constexpr int MAX_SHADOW_CASTERS = 8;

    /// Index of the level in effect.
    int GetQualityLevel();
    /// An index outside the list is a logged error and changes nothing. With `applyExpensiveChanges` false the
    /// antialiasing stays as it is (rebuilding the picture buffers is costly) until a later call allows it.
    void SetQualityLevel(int index, bool applyExpensiveChanges = true);

    const std::vector<QualityLevel>& levels();
    /// The level in effect.
    const QualityLevel& current();
    /// Samples per pixel in effect (see SetQualityLevel).
    int antiAliasing();

    /// Forgets what was read and the choice; the next question reads the file again (after the asset folder changed).
    void Reload() { _loaded = false; }

private:
    void EnsureLoaded();
    /// The remembered level, when the store holds a valid one.
    std::optional<int> StoredLevel() const;

    PreferenceStore* _preferences;
    bool _loaded = false;
    std::vector<QualityLevel> _levels;
    int _current = 0;
    int _antiAliasing = 0;
};

} // namespace Engine
