#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "Infrastructure/Services/ISavedProgress.h"
#include "ui/Slider.h"

namespace Settings {

/// The music and sounds levels: each slider's value is the mixer parameter's level in decibels.
class VolumeController : public Engine::MonoBehaviour, public Infrastructure::Services::ISavedProgress {
public:
    void SetMusicVolume(float volume);
    void SetSoundsVolume(float volume);
    void LoadProgress(Infrastructure::Data::PlayerProgress& progress) override;
    void SaveProgress(Infrastructure::Data::PlayerProgress& progress) override;

    static void Describe(Engine::TypeBuilder<VolumeController>& type);

private:
    // The game has one mixer (Engine::AudioMixer::Main()), so it is not a field set in data.
    Engine::Ref<Engine::Slider> _musicSlider;
    Engine::Ref<Engine::Slider> _soundsSlider;
};

} // namespace Settings
