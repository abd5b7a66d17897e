/*
 * Connects the controls of the options page to the stored options. Start fills the controls from
 * Options without firing their callbacks; from then on each setter stores one value and calls
 * Changed, which applies all options and refreshes the labels. The order of store first, then
 * Changed, is required because the appliers read the value back from Options. Update watches only
 * the two back controls, and Back destroys the page with nothing left to save.
 */
#include "Settings/OptionsPage.h"

#include "Infrastructure/Services/ComplexityService.h"
#include "Infrastructure/Services/DialogueService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Settings/Options.h"
#include "Settings/OptionsApplier.h"
#include "StaticData/ComplexityData.h"
#include "StaticData/ComplexityLevel.h"
#include "audio/AudioMixer.h"
#include "core/Debug.h"
#include "core/World.h"
#include "data/Trace.h"
#include "input/InputSystem.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "ui/EventSystem.h"

#include <fmt/format.h>

#include <cmath>

namespace Settings {

namespace {

// Sets the state without notifying. A normal set would call the page's own setter, which would
// store and apply the option just read, and so turn a default into a player's choice. A page
// without this toggle is accepted.
void ShowToggle(const Engine::Ref<Engine::Toggle>& toggle, bool isOn) {
    if (toggle)
        toggle->SetIsOnWithoutNotify(isOn);
}

// Silent for the same reason as ShowToggle: showing a value must not store it.
void ShowSlider(const Engine::Ref<Engine::Slider>& slider, float value) {
    if (slider)
        slider->SetValueWithoutNotify(value);
}

void ShowText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text)
        text->SetText(value);
}

// Rounds to the nearest whole percent instead of cutting off: 0.666 gives "67%".
std::string Percent(float fraction) {
    return fmt::format("{}%", static_cast<int>(std::lround(fraction * 100.0f)));
}

// Recognises a preset by its six numbers, each within 0.001, so tiny float differences do not hide
// a match. A new number in the presets has to be added here too, or two presets differing only in
// it would look the same.
bool SamePreset(const StaticData::ComplexityData& data, const StaticData::ComplexityLevel& level) {
    const auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    return near(data.WalkingSpeed, level.WalkingSpeed) && near(data.RunningSpeed, level.RunningSpeed) &&
           near(data.LookingAngle, level.LookingAngle) && near(data.LookingDistance, level.LookingDistance) &&
           near(data.HearingRadius, level.HearingRadius) && near(data.CooldownTime, level.CooldownTime);
}

} // namespace

// Reports the change from released to held. Held states of no, yes, yes, no give false, true,
// false, false. Every call updates wasHeld, so it should be called once per frame and its result
// used at once. Without an input system the control counts as released.
bool OptionsPage::Control::Pressed() {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    const bool held =
        input && ((key && input->keyboard().IsPressed(*key)) || (button && input->gamepad().IsPressed(*button)));
    const bool pressed = held && !wasHeld;
    wasHeld = held;
    return pressed;
}

void OptionsPage::Start() {
    // Keys held as the page opens (the press that opened it) do nothing until they are let go.
    _keyBack = {Engine::KeyNames().Find(_backKey), std::nullopt};
    _padBack = {std::nullopt, Engine::GamepadButtonNames().Find(_backButton)};
    // The results are dropped on purpose: wasHeld starts as true, so these calls cannot report a
    // press. They record whether each control is down now, so one that is already up can act on
    // the first Update.
    _keyBack.Pressed();
    _padBack.Pressed();
    ShowStored();
    ShowDifficulty();
    // Gives keyboard and gamepad players a starting point, since they move from the selected
    // control.
    if (Engine::EventSystem* events = Engine::EventSystem::current(); events && _firstSelected)
        events->SetSelectedGameObject(&_firstSelected->gameObject());
    Engine::Trace::Write("options_page", {{"open", true}});
}

void OptionsPage::Update() {
    // While a page opened from this one is on top, that page has the keys.
    if (_content && !_content->activeSelf())
        return;
    // Both controls are read on every pass. Putting the two calls straight into one || would skip
    // the second whenever the first is pressed, leaving its wasHeld out of date.
    const bool back = _keyBack.Pressed();
    if (_padBack.Pressed() || back)
        Back();
}

// Fills every control with the same defaults and ranges that OptionsApplier uses, so the page
// agrees with what is in effect. The two sides must be changed together.
void OptionsPage::ShowStored() {
    bool borderless = Options::GetString(Options::WINDOW_MODE, Options::WINDOWED) == Options::BORDERLESS;
    // Until the player chooses, the page shows the window as the game was started.
    if (auto* renderer = Engine::World::Current().Find<Engine::Renderer>();
        renderer && !Options::Has(Options::WINDOW_MODE))
        borderless = renderer->window().mode() != Engine::WindowMode::Windowed;
    // The two window toggles are set as opposites from one value, so exactly one of them is on.
    ShowToggle(_windowedToggle, !borderless);
    ShowToggle(_borderlessToggle, borderless);
    ShowToggle(_verticalSyncToggle, Options::GetBool(Options::VERTICAL_SYNC, true));
    ShowSlider(_fieldOfViewSlider,
               Options::GetFloat(Options::FIELD_OF_VIEW, OptionsApplier::DEFAULT_FIELD_OF_VIEW,
                                 OptionsApplier::MIN_FIELD_OF_VIEW, OptionsApplier::MAX_FIELD_OF_VIEW));
    ShowSlider(_brightnessSlider, Options::GetFloat(Options::BRIGHTNESS, 1.0f, OptionsApplier::MIN_BRIGHTNESS,
                                                    OptionsApplier::MAX_BRIGHTNESS));
    ShowToggle(_cameraShakeToggle, Options::GetBool(Options::CAMERA_SHAKE, true));
    ShowToggle(_headBobToggle, Options::GetBool(Options::HEAD_BOB, true));
    ShowToggle(_subtitlesToggle, Options::GetBool(Options::SUBTITLES, true));
    const int size = Options::GetInt(Options::SUBTITLE_SIZE, 1);
    ShowToggle(_subtitlesSmallToggle, size == 0);
    // Medium takes every value other than 0 and 2, so one of the three toggles is on even for a
    // stored number outside the range.
    ShowToggle(_subtitlesMediumToggle, size != 0 && size != 2);
    ShowToggle(_subtitlesLargeToggle, size == 2);
    ShowSlider(_subtitleBackgroundSlider, Options::GetFloat(Options::SUBTITLE_BACKGROUND,
                                                            OptionsApplier::DEFAULT_SUBTITLE_BACKGROUND, 0.0f, 1.0f));
    ShowSlider(_masterVolumeSlider, Options::GetFloat(Options::MASTER_VOLUME, 0.0f, -80.0f, 0.0f));
    ShowSlider(_voiceVolumeSlider, Options::GetFloat(Options::VOICE_VOLUME, 0.0f, -80.0f, 0.0f));
    ShowToggle(_monoAudioToggle, Options::GetBool(Options::MONO_AUDIO, false));
    ShowToggle(_hideInterfaceToggle, Options::GetBool(Options::HIDE_INTERFACE, false));
    // Must come last, because the labels are computed from the slider values set above.
    ShowValues();
}

// Reads the sliders, not Options, so a label follows what its slider shows. A missing slider
// leaves its label untouched.
void OptionsPage::ShowValues() {
    if (_fieldOfViewSlider)
        ShowText(_fieldOfViewValue, fmt::format("{}°", static_cast<int>(std::lround(_fieldOfViewSlider->value()))));
    if (_brightnessSlider) {
        ShowText(_brightnessValue, Percent(_brightnessSlider->value()));
        // Scales the symbol by the same factor ApplyBrightness uses for the ambient light, so it
        // previews the setting: 0.0035 at brightness 2 becomes 0.007. Alpha stays at 1, so only
        // the colour changes.
        if (_calibrationSymbol)
            _calibrationSymbol->SetColor(glm::vec4(glm::vec3(_calibrationColor) * _brightnessSlider->value(), 1.0f));
    }
    if (_subtitleBackgroundSlider)
        ShowText(_subtitleBackgroundValue, Percent(_subtitleBackgroundSlider->value()));
    // The slider works in decibels, while the label shows the matching gain as a percentage, so 0
    // dB reads "100%".
    if (_masterVolumeSlider)
        ShowText(_masterVolumeValue, Percent(Engine::AudioMixer::DecibelsToGain(_masterVolumeSlider->value())));
    if (_voiceVolumeSlider)
        ShowText(_voiceVolumeValue, Percent(Engine::AudioMixer::DecibelsToGain(_voiceVolumeSlider->value())));
}

// Finds the preset whose numbers equal those of the current game and shows its description.
// Without a service, a current level or a match, the unset text stays. Empty list entries are
// skipped, and if two presets match, the later one wins.
void OptionsPage::ShowDifficulty() {
    if (!_difficultyText)
        return;
    auto* service =
        Infrastructure::Services::ServiceLocator::Container().GetService<Infrastructure::Services::ComplexityService>();
    std::string key = _noDifficultyKey;
    if (service && service->CurrentComplexityLevel)
        for (const StaticData::ComplexityLevel* level : _difficulties)
            if (level && SamePreset(*service->CurrentComplexityLevel, *level))
                key = level->DescriptionKey;
    _difficultyText->SetEntry(key);
}

// Expects the option to be stored already. It applies all options, not just the named one; the
// name serves only the trace.
void OptionsPage::Changed(const char* option) {
    OptionsApplier::ApplyEverywhere();
    ShowValues();
    Engine::Trace::Write("option_changed", {{"option", option}});
}

// A toggle reports going off as well as on. The off call does not say which mode is wanted, so
// only the on call stores one.
void OptionsPage::SetWindowed(bool isOn) {
    if (!isOn)
        return;
    Options::SetString(Options::WINDOW_MODE, Options::WINDOWED);
    Changed(Options::WINDOW_MODE);
}

// Ignores the off call, as SetWindowed does.
void OptionsPage::SetBorderless(bool isOn) {
    if (!isOn)
        return;
    Options::SetString(Options::WINDOW_MODE, Options::BORDERLESS);
    Changed(Options::WINDOW_MODE);
}

// Storing either value makes Options::Has true, and from then on ApplyWindow controls vertical
// sync instead of leaving the start-up choice.
void OptionsPage::SetVerticalSync(bool isOn) {
    Options::SetBool(Options::VERTICAL_SYNC, isOn);
    Changed(Options::VERTICAL_SYNC);
}

void OptionsPage::SetFieldOfView(float degrees) {
    // Stores whole degrees, so the view matches the rounded label: 72.4 is stored as 72 and shown
    // as 72°.
    Options::SetFloat(Options::FIELD_OF_VIEW, std::round(degrees));
    Changed(Options::FIELD_OF_VIEW);
}

void OptionsPage::SetBrightness(float brightness) {
    Options::SetFloat(Options::BRIGHTNESS, brightness);
    Changed(Options::BRIGHTNESS);
}

void OptionsPage::SetCameraShake(bool isOn) {
    Options::SetBool(Options::CAMERA_SHAKE, isOn);
    Changed(Options::CAMERA_SHAKE);
}

void OptionsPage::SetHeadBob(bool isOn) {
    Options::SetBool(Options::HEAD_BOB, isOn);
    Changed(Options::HEAD_BOB);
}

void OptionsPage::SetSubtitles(bool isOn) {
    Options::SetBool(Options::SUBTITLES, isOn);
    Changed(Options::SUBTITLES);
}

// The three size toggles act only when switched on, so moving from one size to another stores the
// new size alone.
void OptionsPage::SetSubtitlesSmall(bool isOn) {
    if (isOn)
        SetSubtitleSize(0);
}

void OptionsPage::SetSubtitlesMedium(bool isOn) {
    if (isOn)
        SetSubtitleSize(1);
}

void OptionsPage::SetSubtitlesLarge(bool isOn) {
    if (isOn)
        SetSubtitleSize(2);
}

// The number is an index into the size tables of OptionsApplier: 0 small, 1 medium, 2 large. A
// reordering there changes what stored values mean.
void OptionsPage::SetSubtitleSize(int size) {
    Options::SetInt(Options::SUBTITLE_SIZE, size);
    Changed(Options::SUBTITLE_SIZE);
}

void OptionsPage::SetSubtitleBackground(float opacity) {
    Options::SetFloat(Options::SUBTITLE_BACKGROUND, opacity);
    Changed(Options::SUBTITLE_BACKGROUND);
}

// Keeps decibels from slider to store to mixer; only the label converts them.
void OptionsPage::SetMasterVolume(float decibels) {
    Options::SetFloat(Options::MASTER_VOLUME, decibels);
    Changed(Options::MASTER_VOLUME);
}

void OptionsPage::SetVoiceVolume(float decibels) {
    Options::SetFloat(Options::VOICE_VOLUME, decibels);
    Changed(Options::VOICE_VOLUME);
}

void OptionsPage::SetMonoAudio(bool isOn) {
    Options::SetBool(Options::MONO_AUDIO, isOn);
    Changed(Options::MONO_AUDIO);
}

// The applier hides the markers and the inventory bar; this page itself is not affected.
void OptionsPage::SetHideInterface(bool isOn) {
    Options::SetBool(Options::HIDE_INTERFACE, isOn);
    Changed(Options::HIDE_INTERFACE);
}

// Destroys the object this component sits on, so it stays the last step. A PageOpener that opened
// the page notices in its own Update that it is gone.
void OptionsPage::Back() {
    Engine::Trace::Write("options_page", {{"open", false}});
    Engine::World::Current().Destroy(gameObject());
}

// The strings are the names under which fields and methods are registered, so a renamed string
// must also be changed wherever it is used. The two Control members are left out because Start
// builds them from _backKey and _backButton.
void OptionsPage::Describe(Engine::TypeBuilder<OptionsPage>& type) {
    type.Base<Engine::Behaviour>()
        .Field("_content", &OptionsPage::_content)
        .Field("_firstSelected", &OptionsPage::_firstSelected)
        .Field("_windowedToggle", &OptionsPage::_windowedToggle)
        .Field("_borderlessToggle", &OptionsPage::_borderlessToggle)
        .Field("_verticalSyncToggle", &OptionsPage::_verticalSyncToggle)
        .Field("_fieldOfViewSlider", &OptionsPage::_fieldOfViewSlider)
        .Field("_fieldOfViewValue", &OptionsPage::_fieldOfViewValue)
        .Field("_brightnessSlider", &OptionsPage::_brightnessSlider)
        .Field("_brightnessValue", &OptionsPage::_brightnessValue)
        .Field("_calibrationSymbol", &OptionsPage::_calibrationSymbol)
        .Field("_calibrationColor", &OptionsPage::_calibrationColor)
        .Field("_cameraShakeToggle", &OptionsPage::_cameraShakeToggle)
        .Field("_headBobToggle", &OptionsPage::_headBobToggle)
        .Field("_subtitlesToggle", &OptionsPage::_subtitlesToggle)
        .Field("_subtitlesSmallToggle", &OptionsPage::_subtitlesSmallToggle)
        .Field("_subtitlesMediumToggle", &OptionsPage::_subtitlesMediumToggle)
        .Field("_subtitlesLargeToggle", &OptionsPage::_subtitlesLargeToggle)
        .Field("_subtitleBackgroundSlider", &OptionsPage::_subtitleBackgroundSlider)
        .Field("_subtitleBackgroundValue", &OptionsPage::_subtitleBackgroundValue)
        .Field("_masterVolumeSlider", &OptionsPage::_masterVolumeSlider)
        .Field("_masterVolumeValue", &OptionsPage::_masterVolumeValue)
        .Field("_voiceVolumeSlider", &OptionsPage::_voiceVolumeSlider)
        .Field("_voiceVolumeValue", &OptionsPage::_voiceVolumeValue)
        .Field("_monoAudioToggle", &OptionsPage::_monoAudioToggle)
        .Field("_hideInterfaceToggle", &OptionsPage::_hideInterfaceToggle)
        .Field("_difficultyText", &OptionsPage::_difficultyText)
        .Field("_difficulties", &OptionsPage::_difficulties)
        .Field("_noDifficultyKey", &OptionsPage::_noDifficultyKey)
        .Field("_backKey", &OptionsPage::_backKey)
        .Field("_backButton", &OptionsPage::_backButton)
        .Method("SetWindowed", &OptionsPage::SetWindowed)
        .Method("SetBorderless", &OptionsPage::SetBorderless)
        .Method("SetVerticalSync", &OptionsPage::SetVerticalSync)
        .Method("SetFieldOfView", &OptionsPage::SetFieldOfView)
        .Method("SetBrightness", &OptionsPage::SetBrightness)
        .Method("SetCameraShake", &OptionsPage::SetCameraShake)
        .Method("SetHeadBob", &OptionsPage::SetHeadBob)
        .Method("SetSubtitles", &OptionsPage::SetSubtitles)
        .Method("SetSubtitlesSmall", &OptionsPage::SetSubtitlesSmall)
        .Method("SetSubtitlesMedium", &OptionsPage::SetSubtitlesMedium)
        .Method("SetSubtitlesLarge", &OptionsPage::SetSubtitlesLarge)
        .Method("SetSubtitleBackground", &OptionsPage::SetSubtitleBackground)
        .Method("SetMasterVolume", &OptionsPage::SetMasterVolume)
        .Method("SetVoiceVolume", &OptionsPage::SetVoiceVolume)
        .Method("SetMonoAudio", &OptionsPage::SetMonoAudio)
        .Method("SetHideInterface", &OptionsPage::SetHideInterface)
        .Method("Back", &OptionsPage::Back);
}

} // namespace Settings
