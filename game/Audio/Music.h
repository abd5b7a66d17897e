#pragma once

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

namespace Audio {

/// The game's one music player: the menu, calm and chase tracks. It survives every scene load.
class Music : public Engine::MonoBehaviour {
public:
    void Start() override;
    void PlayMenu() { Play(_menu, "menu"); }
    void PlayCalm() { Play(_calm, "calm"); }
    void PlayDangerous() { Play(_dangerous, "dangerous"); }

    static void Describe(Engine::TypeBuilder<Music>& type);

private:
    /// Always from the beginning, also when the same track is playing.
    void Play(Engine::AudioClip* track, const char* name);

    Engine::Ref<Engine::AudioSource> _music;
    Engine::AudioClip* _menu = nullptr;
    Engine::AudioClip* _calm = nullptr;
    Engine::AudioClip* _dangerous = nullptr;
};

} // namespace Audio
