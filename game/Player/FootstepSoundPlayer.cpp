/*
 * Adds up the distance walked and plays a random clip each time it reaches the step interval.
 * ProgressStepCycle does the counting and calls PlayFootStepAudio, which picks a clip, reorders
 * the list and then notifies the listeners. The clip list can be replaced at run time, and its
 * order is state: slot 0 holds the clip that the next draw must skip.
 */
#include "Player/FootstepSoundPlayer.h"

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Debug.h"
#include "core/Random.h"
#include "core/Time.h"

#include <string>

namespace Player {

void FootstepSoundPlayer::Start() {
    _stepCycle = 0.0f;
}

void FootstepSoundPlayer::ProgressStepCycle(float speed) {
    // Speed times frame time is distance: 4 m/s over a 0.02 s frame adds 0.08 m.
    _stepCycle += Engine::Time::deltaTime() * speed;
    if (_stepCycle < _stepInterval)
        return;
    // The overshoot is dropped: the next step is a whole interval away.
    _stepCycle = 0.0f;
    PlayFootStepAudio();
}

void FootstepSoundPlayer::SetFootstepSounds(const std::vector<Engine::AudioClip*>& clips) {
    _footstepSounds = clips;
    // A new set that is too small gets its own error report.
    _tooFewClipsReported = false;
}

void FootstepSoundPlayer::PlayFootStepAudio() {
    const int count = static_cast<int>(_footstepSounds.size());
    // Slot 0 is never chosen, so a single clip could never be played.
    if (count < 2) {
        if (_tooFewClipsReported)
            return;
        // The error is logged once per set, not on every step.
        _tooFewClipsReported = true;
        Engine::Debug::LogError("FootstepSoundPlayer on '" + Path() + "' needs at least two footstep clips, has " +
                                std::to_string(count) + "; steps are silent.");
        return;
    }
    const int n = Engine::Random::Range(1, count);
    Engine::AudioClip* clip = _footstepSounds[n];
    _footstepAudioSource->SetClip(clip);
    _footstepAudioSource->PlayOneShot(clip);
    // The played clip trades places with slot 0: from [A, B, C], drawing slot 2 plays C and leaves
    // [C, B, A], so the next draw is between B and A.
    _footstepSounds[n] = _footstepSounds[0];
    _footstepSounds[0] = clip;
    if (OnStepPlayed.HasListeners())
        OnStepPlayed.Invoke();
}

void FootstepSoundPlayer::Describe(Engine::TypeBuilder<FootstepSoundPlayer>& type) {
    type.Field("_footstepAudioSource", &FootstepSoundPlayer::_footstepAudioSource)
        .Field("_footstepSounds", &FootstepSoundPlayer::_footstepSounds)
        .Field("_stepInterval", &FootstepSoundPlayer::_stepInterval);
}

} // namespace Player
