#pragma once

#include "audio/AudioSource.h"
#include "core/Behaviour.h"
#include "core/Event.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"

#include <string>

namespace Engine {
class World;
}

namespace StaticData {
class LevelAudio;
class LevelAudioList;
} // namespace StaticData

namespace Audio {

/// Beside the music player, and like it kept through every scene load: each level's ambience loop plays from the
/// moment the level has loaded until it is left. Which loop belongs to which level is data (a LevelAudioList), so
/// a level needs nothing placed in it to be heard.
class LevelAmbience : public Engine::MonoBehaviour {
public:
    void Start() override;
    void OnDestroy() override;

    /// The scene's loop from its beginning, or silence for a scene without one.
    void PlayFor(const std::string& sceneName);
    void Stop();

    /// The level whose loop is playing, or null.
    const StaticData::LevelAudio* playing() const { return _playing; }

    static void Describe(Engine::TypeBuilder<LevelAmbience>& type);

private:
    Engine::Ref<Engine::AudioSource> _audioSource;
    StaticData::LevelAudioList* _levels = nullptr;
    const StaticData::LevelAudio* _playing = nullptr;
    /// The world whose scene loads are followed (from Start on).
    Engine::World* _world = nullptr;
    Engine::ListenerToken _loaded = 0;
    Engine::ListenerToken _unloaded = 0;
};

} // namespace Audio
