#pragma once

#include "core/Behaviour.h"
#include "core/Event.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "render/WindowSettings.h"

#include <glm/glm.hpp>

#include <optional>
#include <utility>
#include <vector>

class Subtitles_View;

namespace Engine {
class RenderSettings;
}

namespace Settings {

/// Puts the player's options (Options) into effect on what is alive now: the window, the mixer, the player's camera
/// and its shake, the scene's base light, the subtitles, the HUD markers and the inventory bar. The main menu and the
/// player each carry one, so the options hold from the first frame and in every level loaded later; the options page
/// calls ApplyEverywhere after each change, so every change shows at once.
class OptionsApplier : public Engine::MonoBehaviour {
public:
    /// Subtitle rows by size (small, medium, large): text size and row height in interface units at 1920×1080.
    static constexpr int SUBTITLE_FONT_SIZES[3] = {38, 48, 62};
    static constexpr int SUBTITLE_ROW_HEIGHTS[3] = {56, 68, 86};
    static constexpr float MIN_FIELD_OF_VIEW = 60.0f;
    static constexpr float MAX_FIELD_OF_VIEW = 100.0f;
    static constexpr float DEFAULT_FIELD_OF_VIEW = 60.0f;
    static constexpr float MIN_BRIGHTNESS = 0.5f;
    static constexpr float MAX_BRIGHTNESS = 2.0f;
    static constexpr float DEFAULT_SUBTITLE_BACKGROUND = 0.8f;

    /// Every applier of the running world applies every option.
    static void ApplyEverywhere();
    /// The options as stored now, on what is alive now.
    void Apply();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<OptionsApplier>& type);

private:
    void ApplyWindow();
    static void ApplyAudio();
    static void ApplyCamera();
    static void ApplyInterface();
    void ApplyBrightness();
    void StyleSubtitleRows();

    /// The light each scene was made with, so that brightness scales it instead of compounding.
    std::vector<std::pair<Engine::Ref<Engine::RenderSettings>, glm::vec4>> _madeAmbient;
    Engine::Ref<Subtitles_View> _subtitles;
    /// What was last asked of the window, so that a system that refuses (no vsync control) is asked once.
    std::optional<Engine::WindowMode> _askedMode;
    std::optional<Engine::VsyncMode> _askedVsync;
    Engine::ListenerToken _sceneLoadedToken = 0;
    bool _applyAfterLoad = false;
};

} // namespace Settings
