/*
 * Plays one-shots on two sources, one for the voice and one for the steps, so a step clip never
 * waits for a mutter to end. Patrol, angry and step sounds share one random picker that skips a
 * busy source; the catch clip goes around it.
 */
#include "BotAI/BotAudio.h"

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Debug.h"
#include "core/Random.h"

#include <string>

namespace BotAI {

void BotAudio::PlayPatrolClip() {
    PlayRandomIfQuiet(_botAudioSource.get(), _patrolClips, "_patrolClips");
}

void BotAudio::PlayAngryClip() {
    PlayRandomIfQuiet(_botAudioSource.get(), _angryClips, "_angryClips");
}

void BotAudio::PlayerCatchClip() {
    // There is no isPlaying test here, so the clip starts even while the voice source is busy.
    if (_botAudioSource && _catchPlayerClip)
        _botAudioSource->PlayOneShot(_catchPlayerClip);
}

void BotAudio::PlayStepClip() {
    PlayRandomIfQuiet(_stepAudioSource.get(), _stepClips, "_stepClips");
}

void BotAudio::PlayRandomIfQuiet(Engine::AudioSource* source, const std::vector<Engine::AudioClip*>& clips,
                                 const char* listName) {
    if (!source || source->isPlaying())
        return;
    // Tested after the busy check, so an empty list is reported only when the source is free.
    if (clips.empty()) {
        Engine::Debug::LogError("BotAudio on '" + Path() + "' has no clips in " + listName + ".");
        return;
    }
    // The index must stay below the size: with 3 clips the valid values are 0, 1 and 2.
    source->PlayOneShot(clips[Engine::Random::Range(0, static_cast<int>(clips.size()))]);
}

void BotAudio::Describe(Engine::TypeBuilder<BotAudio>& type) {
    type.Base<Engine::Behaviour>()
        .Field("_botAudioSource", &BotAudio::_botAudioSource)
        .Field("_stepAudioSource", &BotAudio::_stepAudioSource)
        .Field("_patrolClips", &BotAudio::_patrolClips)
        .Field("_angryClips", &BotAudio::_angryClips)
        .Field("_catchPlayerClip", &BotAudio::_catchPlayerClip)
        .Field("_stepClips", &BotAudio::_stepClips)
        .Method("PlayStepClip", &BotAudio::PlayStepClip);
}

} // namespace BotAI
