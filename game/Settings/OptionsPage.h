#pragma once

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "input/GamepadButton.h"
#include "input/Key.h"
#include "localization/LocalizeStringEvent.h"
#include "ui/Image.h"
#include "ui/Selectable.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

#include <optional>
#include <string>
#include <vector>

namespace StaticData {
struct ComplexityLevel;
}

namespace Settings {

/// The second page of the settings: display, comfort, subtitles and text, audio and gameplay options. It shows the
/// stored options when it opens; every control stores its option at once (Options) and puts it into effect at once
/// (OptionsApplier). Reached with the mouse, touch, the keyboard (arrows, Enter, Escape) or a gamepad alone (its
/// content carries a GamepadNavigation); the east button or Escape goes back. Going back destroys the page; whoever
/// opened it (PageOpener) shows what was behind.
class OptionsPage : public Engine::MonoBehaviour {
public:
    void Start() override;
    void Update() override;

    void SetWindowed(bool isOn);
    void SetBorderless(bool isOn);
    void SetVerticalSync(bool isOn);
    /// Degrees, 60..100.
    void SetFieldOfView(float degrees);
    void SetBrightness(float brightness);
    void SetCameraShake(bool isOn);
    void SetHeadBob(bool isOn);
    void SetSubtitles(bool isOn);
    void SetSubtitlesSmall(bool isOn);
    void SetSubtitlesMedium(bool isOn);
    void SetSubtitlesLarge(bool isOn);
    /// 0..1.
    void SetSubtitleBackground(float opacity);
    /// Decibels, -80..0.
    void SetMasterVolume(float decibels);
    void SetVoiceVolume(float decibels);
    void SetMonoAudio(bool isOn);
    void SetHideInterface(bool isOn);
    void Back();

    static void Describe(Engine::TypeBuilder<OptionsPage>& type);

private:
    /// One key or gamepad button that acts on its press, not while held.
    struct Control {
        std::optional<Engine::Key> key;
        std::optional<Engine::GamepadButton> button;
        bool wasHeld = true;
        bool Pressed();
    };

    void ShowStored();
    void ShowDifficulty();
    void ShowValues();
    void SetSubtitleSize(int size);
    void Changed(const char* option);

    /// The page's controls; hidden (not destroyed) while a page opened from it is on top.
    Engine::Ref<Engine::GameObject> _content;
    Engine::Ref<Engine::Selectable> _firstSelected;

    Engine::Ref<Engine::Toggle> _windowedToggle;
    Engine::Ref<Engine::Toggle> _borderlessToggle;
    Engine::Ref<Engine::Toggle> _verticalSyncToggle;
    Engine::Ref<Engine::Slider> _fieldOfViewSlider;
    Engine::Ref<Engine::Text> _fieldOfViewValue;
    Engine::Ref<Engine::Slider> _brightnessSlider;
    Engine::Ref<Engine::Text> _brightnessValue;
    /// The symbol of the calibration picture, drawn as dark as the darkest detail the levels rely on.
    Engine::Ref<Engine::Image> _calibrationSymbol;
    glm::vec4 _calibrationColor{0.0035f, 0.0035f, 0.0035f, 1.0f};

    Engine::Ref<Engine::Toggle> _cameraShakeToggle;
    Engine::Ref<Engine::Toggle> _headBobToggle;

    Engine::Ref<Engine::Toggle> _subtitlesToggle;
    Engine::Ref<Engine::Toggle> _subtitlesSmallToggle;
    Engine::Ref<Engine::Toggle> _subtitlesMediumToggle;
    Engine::Ref<Engine::Toggle> _subtitlesLargeToggle;
    Engine::Ref<Engine::Slider> _subtitleBackgroundSlider;
    Engine::Ref<Engine::Text> _subtitleBackgroundValue;

    Engine::Ref<Engine::Slider> _masterVolumeSlider;
    Engine::Ref<Engine::Text> _masterVolumeValue;
    Engine::Ref<Engine::Slider> _voiceVolumeSlider;
    Engine::Ref<Engine::Text> _voiceVolumeValue;
    Engine::Ref<Engine::Toggle> _monoAudioToggle;

    Engine::Ref<Engine::Toggle> _hideInterfaceToggle;
    /// Shows the current game's difficulty in words: the description of the preset it was made from.
    Engine::Ref<Engine::LocalizeStringEvent> _difficultyText;
    std::vector<StaticData::ComplexityLevel*> _difficulties;
    /// Shown when no difficulty has been chosen yet.
    std::string _noDifficultyKey = "OptionsDifficultyUnset";

    std::string _backKey = "escape";
    std::string _backButton = "buttonEast";

    Control _keyBack;
    Control _padBack;
};

} // namespace Settings
