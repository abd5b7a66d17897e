/*
 * Checks which background loop plays in which scene, how it wraps and restarts, and which volume
 * setting it obeys. The fixture makes the music object once in the menu; tests then load scenes by
 * name, tick a frame and look at the mixer's input from outside, through the voices of the audio
 * sources and the recorded ambience_ trace events. The mixer, the trace and the asset database are
 * shared by the whole process, so the destructor undoes what a test set there.
 */
#include "Audio/LevelAmbience.h"
#include "Audio/Music.h"
#include "GameTypes.h"
#include "StaticData/LevelAudio.h"
#include "audio/AudioClip.h"
#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "audio/AudioVoice.h"
#include "core/GameObject.h"
#include "data/AssetDatabase.h"
#include "data/Instantiate.h"
#include "data/Resources.h"
#include "data/Template.h"
#include "data/Trace.h"
#include "data/TypeRegistry.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// The game's music player made from its template in an empty menu scene; every other scene is empty too, so only
/// the scene's name tells the ambience what to play.
class LevelAmbienceTest : public ::testing::Test {
protected:
    LevelAmbienceTest() {
        RegisterGameTypes(Engine::TypeRegistry::Instance());
        Engine::AssetDatabase::SetRoot(QR_ASSETS_DIR);
    }
    ~LevelAmbienceTest() override {
        // The listener captures this fixture and writes to its events, so it must go before the
        // members do. The mixer values are cleared so that a muted group does not carry over into
        // the next test.
        Engine::Trace::written().Remove(_traceToken);
        Engine::AudioMixer::Main().ClearFloat("Sounds");
        Engine::AudioMixer::Main().ClearFloat("Music");
        Engine::AssetDatabase::Clear();
    }

    void SetUp() override {
        // Added before the first scene loads, so that events holds the whole history from the menu
        // on.
        _traceToken = Engine::Trace::written().Add([this](std::string_view event, std::string_view) {
            if (event.starts_with("ambience_"))
                events.emplace_back(event);
        });
        // The builder adds nothing and reports success, so any scene name loads as an empty scene.
        world.SetSceneBuilder([](Engine::Scene&) { return true; });
        ASSERT_TRUE(world.LoadSceneNow("Menu"));
        Engine::Template* music = Engine::Resources::Load("Music");
        ASSERT_TRUE(music);
        Engine::GameObject* object = Engine::Instantiate(*music);
        ASSERT_TRUE(object);
        world.Tick(FRAME);
        // The tests use both pointers after further scene loads, so the object has to outlive the
        // menu scene it was made in.
        ambience = object->GetComponentInChildren<Audio::LevelAmbience>();
        player = object->GetComponent<Audio::Music>();
        ASSERT_TRUE(ambience);
        ASSERT_TRUE(player);
    }

    void Load(const std::string& scene) {
        ASSERT_TRUE(world.LoadSceneNow(scene));
        // The frame lets the ambience act on the new scene before a test reads the voices.
        world.Tick(FRAME);
    }

    /// The voice of a clip whose name starts so, or none (Clip null).
    static Engine::AudioVoice Voice(const std::string& prefix) {
        // The first match wins. A short prefix such as "ambience_" finds whichever loop is
        // playing, a full name asks for one clip.
        std::vector<Engine::AudioVoice> voices;
        Engine::AudioSource::CollectVoices(voices, nullptr);
        for (const Engine::AudioVoice& voice : voices)
            if (voice.Clip && voice.Clip->name().starts_with(prefix))
                return voice;
        return {};
    }
    static std::string Playing() {
        const Engine::AudioVoice voice = Voice("ambience_");
        return voice.Clip ? voice.Clip->name() : "";
    }

    static constexpr double FRAME = 1.0 / 60.0;
    LogCapture log;
    TestWorld world;
    Audio::LevelAmbience* ambience = nullptr;
    Audio::Music* player = nullptr;
    std::vector<std::string> events;

private:
    Engine::ListenerToken _traceToken = 0;
};

TEST_F(LevelAmbienceTest, EachLevelPlaysItsOwnLoopAndEveryOtherSceneIsSilent) {
    struct Case {
        const char* scene;
        const char* loop;
    };
    EXPECT_EQ(Playing(), "") << "the menu has no ambience";
    // The list goes through silent scenes between levels, and its last step goes from one level
    // directly to another.
    for (const Case& c : {Case{"Room_1", "ambience_house"}, Case{"Unload", ""}, Case{"Room_2", "ambience_cellar"},
                          Case{"Menu", ""}, Case{"Room_2", "ambience_cellar"}, Case{"Room_1", "ambience_house"}}) {
        SCOPED_TRACE(c.scene);
        Load(c.scene);
        EXPECT_EQ(Playing(), c.loop);
        // An empty name stands for a silent scene, where there is no voice to inspect and no entry
        // to read the volume from.
        if (*c.loop) {
            const Engine::AudioVoice voice = Voice(c.loop);
            EXPECT_TRUE(voice.Loop);
            EXPECT_FLOAT_EQ(voice.Gain, ambience->playing()->Volume);
        }
    }
    EXPECT_EQ(log.ErrorCount(), 0);
    // Leaving a level stops its loop before the next scene starts its own.
    EXPECT_EQ(events,
              (std::vector<std::string>{"ambience_started", "ambience_stopped", "ambience_started", "ambience_stopped",
                                        "ambience_started", "ambience_stopped", "ambience_started"}));
}

TEST_F(LevelAmbienceTest, ALoopPlaysOnAcrossItsEndAndARestartedLevelStartsItAgain) {
    Load("Room_1");
    const float length = Voice("ambience_").Clip->length();
    // Runs one second past the end of the clip: a 10 s clip takes 660 frames and should then stand
    // near 1 s, hence the limit of 1.5 below.
    for (int i = 0; i < static_cast<int>((length + 1.0f) * 60.0f); ++i)
        world.Tick(FRAME);
    const Engine::AudioVoice wrapped = Voice("ambience_house");
    ASSERT_TRUE(wrapped.Clip) << "the loop ended";
    EXPECT_LT(wrapped.Position, 1.5);
    // Two more seconds bring the position to about 3 s, so a loop that merely played on could not
    // pass the check for under 0.1 s after the restart.
    for (int i = 0; i < 120; ++i)
        world.Tick(FRAME);
    // A death restarts the level through the empty scene; the loop begins again.
    Load("Unload");
    Load("Room_1");
    EXPECT_LT(Voice("ambience_house").Position, 0.1);
}

TEST_F(LevelAmbienceTest, TheSoundVolumeSettingGovernsTheAmbienceAndTheMusicVolumeDoesNot) {
    Load("Room_1");
    // A music voice must be playing too, so that its gain can show that the music setting took
    // effect.
    player->PlayCalm();
    world.Tick(FRAME);
    const float full = Voice("ambience_").Gain;
    // With a gain of zero the comparisons below would hold whatever the settings did.
    ASSERT_GT(full, 0.0f);
    Engine::AudioMixer::Main().SetFloat("Music", Engine::AudioMixer::SILENT_DECIBELS);
    world.Tick(FRAME);
    EXPECT_FLOAT_EQ(Voice("ambience_").Gain, full);
    EXPECT_FLOAT_EQ(Voice("music_calm").Gain, 0.0f);
    // -6 dB is a gain of about 0.501, so the loop should drop to roughly half.
    Engine::AudioMixer::Main().SetFloat("Sounds", -6.0f);
    world.Tick(FRAME);
    EXPECT_NEAR(Voice("ambience_").Gain, full * Engine::AudioMixer::DecibelsToGain(-6.0f), 1e-4f);
}

TEST_F(LevelAmbienceTest, EveryLevelOfTheGameHasALoopThatLoads) {
    const auto* levels = Engine::AssetDatabase::Load<StaticData::LevelAudioList>("data/level_audio.json#levels");
    ASSERT_TRUE(levels);
    // The names are listed by hand, so a new level is covered only once it is added here.
    for (const char* level : {"Room_1", "Room_2"}) {
        SCOPED_TRACE(level);
        const StaticData::LevelAudio* entry = levels->Find(level);
        ASSERT_TRUE(entry);
        ASSERT_TRUE(entry->Ambience);
        EXPECT_GT(entry->Ambience->length(), 5.0f);
        EXPECT_GT(entry->Volume, 0.0f);
        EXPECT_LE(entry->Volume, 1.0f);
    }
    EXPECT_EQ(levels->Find("Menu"), nullptr);
}

} // namespace
