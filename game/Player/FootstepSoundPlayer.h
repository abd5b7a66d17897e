#pragma once

#include "core/Behaviour.h"
#include "core/Event.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Player {

/// Plays a footstep every few metres walked, never the same clip twice in a row, and tells the listeners (the
/// enemies' hearing) about every step. The step volume is the audio source's volume, which crouching lowers.
class FootstepSoundPlayer : public Engine::MonoBehaviour {
public:
    /// Raised after every step sound.
    Engine::Event<> OnStepPlayed;

    Engine::AudioSource* FootstepSource() const { return _footstepAudioSource.get(); }

    void Start() override;

    /// Called in every frame with movement input; `speed` is the length of the player's velocity, metres per second.
    void ProgressStepCycle(float speed);
    /// Slot 0 is taken for the clip heard last, so it is not heard next.
    void SetFootstepSounds(const std::vector<Engine::AudioClip*>& clips);

    const std::vector<Engine::AudioClip*>& footstepSounds() const { return _footstepSounds; }

    static void Describe(Engine::TypeBuilder<FootstepSoundPlayer>& type);

private:
    void PlayFootStepAudio();

    Engine::Ref<Engine::AudioSource> _footstepAudioSource;
    std::vector<Engine::AudioClip*> _footstepSounds;
    /// Metres between two steps.
    float _stepInterval = 0.0f;
    /// Metres walked since the last step.
    float _stepCycle = 0.0f;
    bool _tooFewClipsReported = false;
};

} // namespace Player
