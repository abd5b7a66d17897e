#pragma once

#include "audio/AudioClip.h"
#include "data/Asset.h"
#include "data/TypeRegistry.h"

#include <string>
#include <string_view>
#include <vector>

namespace StaticData {

/// A level's sound bed: the loop heard under the music while the level is played.
class LevelAudio : public Engine::Asset {
public:
    /// The level's scene name ("Room_1").
    std::string Level;
    Engine::AudioClip* Ambience = nullptr;
    /// 0..1, on top of the sound volume setting.
    float Volume = 1.0f;

    static void Describe(Engine::TypeBuilder<LevelAudio>& type) {
        type.Field("Level", &LevelAudio::Level)
            .Field("Ambience", &LevelAudio::Ambience)
            .Field("Volume", &LevelAudio::Volume);
    }
};

/// Every level's sound bed; scenes without one (the menu, the empty scene between levels) are silent.
class LevelAudioList : public Engine::Asset {
public:
    std::vector<LevelAudio*> Levels;

    /// The first entry for that scene, or null.
    const LevelAudio* Find(std::string_view level) const {
        for (const LevelAudio* entry : Levels)
            if (entry && entry->Level == level)
                return entry;
        return nullptr;
    }

    static void Describe(Engine::TypeBuilder<LevelAudioList>& type) { type.Field("Levels", &LevelAudioList::Levels); }
};

} // namespace StaticData
