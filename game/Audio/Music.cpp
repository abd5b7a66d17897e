/*
 * Plays the tracks through one audio source: the public play methods pass their clip and a short
 * name to Play, which sets the clip, starts it and writes the name to the trace.
 */
#include "Audio/Music.h"

#include "core/Debug.h"
#include "core/World.h"
#include "data/Trace.h"

namespace Audio {

void Music::Start() { Engine::World::Current().DontDestroyOnLoad(gameObject()); }

void Music::Play(Engine::AudioClip* track, const char* name) {
    // Without a source the request is logged and dropped, and no trace entry is written for it.
    if (!_music) {
        Engine::Debug::LogError("Music on '" + Path() + "' has no audio source.");
        return;
    }
    _music->SetClip(track);
    _music->Play();
    Engine::Trace::Write("music_track", {{"track", name}});
}

void Music::Describe(Engine::TypeBuilder<Music>& type) {
    type.Field("_music", &Music::_music)
        .Field("_menu", &Music::_menu)
        .Field("_calm", &Music::_calm)
        .Field("_dangerous", &Music::_dangerous)
        .Method("PlayMenu", &Music::PlayMenu)
        .Method("PlayCalm", &Music::PlayCalm)
        .Method("PlayDangerous", &Music::PlayDangerous);
}

} // namespace Audio
