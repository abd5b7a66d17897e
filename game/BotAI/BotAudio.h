#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace BotAI {

/// The enemy's voice and steps. A patrol mutter or an angry shout never cuts into a clip still sounding; the scream
/// at the catch always does.
class BotAudio : public Engine::MonoBehaviour {
public:
    void PlayPatrolClip();
    void PlayAngryClip();
    void PlayerCatchClip();
    /// Raised by the walk animation or level data.
    void PlayStepClip();

    static void Describe(Engine::TypeBuilder<BotAudio>& type);

private:
    /// A random clip of `clips` as a one-shot on `source`, unless the source is still sounding.
    void PlayRandomIfQuiet(Engine::AudioSource* source, const std::vector<Engine::AudioClip*>& clips,
                           const char* listName);

    Engine::Ref<Engine::AudioSource> _botAudioSource;
    Engine::Ref<Engine::AudioSource> _stepAudioSource;
    std::vector<Engine::AudioClip*> _patrolClips;
    std::vector<Engine::AudioClip*> _angryClips;
    Engine::AudioClip* _catchPlayerClip = nullptr;
    std::vector<Engine::AudioClip*> _stepClips;
};

} // namespace BotAI
