/*
 * Carries the music and sounds levels from the save record to the mixer and the sliders, and from
 * the sliders back to the record. The registered setters change only the mixer, so what gets saved
 * is the slider's value, not the last level set.
 */
#include "Settings/VolumeController.h"

#include "audio/AudioMixer.h"
#include "Infrastructure/Data/PlayerProgress.h"

namespace Settings {

namespace {
constexpr const char* MUSIC = "Music";
constexpr const char* SOUNDS = "Sounds";
} // namespace

void VolumeController::SetMusicVolume(float volume) { Engine::AudioMixer::Main().SetFloat(MUSIC, volume); }

void VolumeController::SetSoundsVolume(float volume) { Engine::AudioMixer::Main().SetFloat(SOUNDS, volume); }

void VolumeController::LoadProgress(Infrastructure::Data::PlayerProgress& progress) {
    const auto& settings = progress.SettingsProgress;
    // The mixer is set directly, so the stored level is applied even without a slider.
    SetMusicVolume(settings.MusicVolume);
    if (_musicSlider)
        _musicSlider->SetValue(settings.MusicVolume);
    SetSoundsVolume(settings.SoundsVolume);
    if (_soundsSlider)
        _soundsSlider->SetValue(settings.SoundsVolume);
}

void VolumeController::SaveProgress(Infrastructure::Data::PlayerProgress& progress) {
    // Without a slider the record keeps the level it already has.
    if (_musicSlider)
        progress.SettingsProgress.MusicVolume = _musicSlider->value();
    if (_soundsSlider)
        progress.SettingsProgress.SoundsVolume = _soundsSlider->value();
}

void VolumeController::Describe(Engine::TypeBuilder<VolumeController>& type) {
    type.Field("_musicSlider", &VolumeController::_musicSlider)
        .Field("_soundsSlider", &VolumeController::_soundsSlider)
        .Method("SetMusicVolume", &VolumeController::SetMusicVolume)
        .Method("SetSoundsVolume", &VolumeController::SetSoundsVolume);
}

} // namespace Settings
