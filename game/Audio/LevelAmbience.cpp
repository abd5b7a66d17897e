/*
 * Switches the looping ambience along with the scenes: Start subscribes to the world's load and
 * unload events, a load goes to PlayFor and an unload may go to Stop. Both share `_playing`, which
 * PlayFor sets and Stop clears. OnDestroy removes the two listeners, since they capture this
 * object.
 */
#include "Audio/LevelAmbience.h"

#include "StaticData/LevelAudio.h"
#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/World.h"
#include "data/Trace.h"

namespace Audio {

void LevelAmbience::Start() {
    Engine::World& world = Engine::World::Current();
    _world = &world;
    world.DontDestroyOnLoad(gameObject());
    _loaded = world.sceneLoaded.Add([this](const std::string& scene) { PlayFor(scene); });
    _unloaded = world.sceneUnloaded.Add([this](const std::string& scene) {
        // Only the scene whose loop is playing silences it: if the next level has already started
        // its own loop, the old level's unload leaves that one alone.
        if (_playing && _playing->Level == scene)
            Stop();
    });
    // Made while a scene is already on: the scene's own load has been missed.
    PlayFor(world.activeScene().name());
}

void LevelAmbience::OnDestroy() {
    // Null when Start never ran, so there is nothing to remove.
    if (!_world)
        return;
    _world->sceneLoaded.Remove(_loaded);
    _world->sceneUnloaded.Remove(_unloaded);
}

void LevelAmbience::PlayFor(const std::string& sceneName) {
    if (!_audioSource) {
        Engine::Debug::LogError("LevelAmbience on '" + Path() + "' has no audio source.");
        return;
    }
    const StaticData::LevelAudio* level = _levels ? _levels->Find(sceneName) : nullptr;
    if (!level || !level->Ambience) {
        Stop();
        return;
    }
    _playing = level;
    _audioSource->SetLoop(true);
    _audioSource->SetVolume(level->Volume);
    _audioSource->SetClip(level->Ambience);
    _audioSource->SetTime(0.0f);
    _audioSource->Play();
    Engine::Trace::Write("ambience_started", {{"level", sceneName}, {"clip", level->Ambience->name()}});
}

void LevelAmbience::Stop() {
    if (!_playing)
        return;
    // Copied first, because the trace below needs the name after `_playing` is cleared.
    const std::string level = _playing->Level;
    _playing = nullptr;
    if (_audioSource)
        _audioSource->Stop();
    Engine::Trace::Write("ambience_stopped", {{"level", level}});
}

void LevelAmbience::Describe(Engine::TypeBuilder<LevelAmbience>& type) {
    type.Field("_audioSource", &LevelAmbience::_audioSource)
        .Field("_levels", &LevelAmbience::_levels)
        .Method("Stop", &LevelAmbience::Stop);
}

} // namespace Audio
