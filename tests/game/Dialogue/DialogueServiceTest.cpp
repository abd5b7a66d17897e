/*
 * Drives the dialogue service's queue of voice lines and checks the speaker, the subtitle view and
 * the trace of subtitles shown. A line sounds and shows as soon as it is said, while the queue
 * advances in steps whose length comes from the first clip of the batch. The switch for subtitles
 * lives in the stored options, so the tests also read and write PlayerPrefs and construct a second
 * service to see what a new run would find.
 */
#include "game/Subtitles/NarrationWorld.h"

#include "Settings/Options.h"
#include "audio/AudioSource.h"
#include "data/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

/// The voice-line queue on the game's player, speaking from a speaker of its own; lines of 2 s and 3 s.
class VoiceQueue : public NarrationWorld {
protected:
    void SetUp() override {
        LoadScene("Room_1");
        SpawnNarratingPlayer();
        speaker = &Engine::GameObject::Create("Speaker").AddComponent<Engine::AudioSource>();
        // Keeps the source silent until a test uses it, so isPlaying shows the effect of the call
        // under test.
        speaker->SetPlayOnAwake(false);
        ResetClock();
    }

    Engine::AudioClip* twoSeconds = Clip("audio/voice/sample_intro_1.ogg");
    Engine::AudioClip* threeSeconds = Clip("audio/voice/sample_intro_2.ogg");
    Engine::AudioSource* speaker = nullptr;
};

} // namespace

TEST_F(VoiceQueue, ALineSoundsAndShowsAtOnceAndTheQueueGoesIdleAfterOneStep) {
    dialogues->SayThis(twoSeconds, "Is someone there?", speaker);
    EXPECT_TRUE(speaker->isPlaying());
    EXPECT_EQ(view->Substrings(), (std::vector<std::string>{"Is someone there?"}));
    EXPECT_TRUE(dialogues->IsBusy());
    EXPECT_EQ(dialogues->QueuedCount(), 1u);

    // A step is 2 + 0.5 = 2.5 s for this clip, bracketed by the checks at 2.4 and 2.6.
    TickTo(2.4);
    EXPECT_TRUE(dialogues->IsBusy()) << "a step lasts the clip and half a second";
    TickTo(2.6);
    EXPECT_FALSE(dialogues->IsBusy());
    EXPECT_EQ(dialogues->QueuedCount(), 0u);
    EXPECT_EQ(Traced("subtitles_shown").size(), 1u);
}

TEST_F(VoiceQueue, LinesSaidWhileBusyJoinTheBatchThatTheFirstClipPaces) {
    dialogues->SayThis(twoSeconds, "Is someone there?", speaker);
    // Still inside the first step, which ends at 2.5 s, so the next line joins the running batch.
    TickTo(2.0);
    dialogues->SayThis(threeSeconds, "I am here. Who are you?", speaker);
    EXPECT_EQ(view->Substrings().front(), "I am here. Who are you?") << "shown the moment it is said";
    EXPECT_EQ(dialogues->QueuedCount(), 2u);

    TickTo(2.6);
    const std::vector<nlohmann::json> shown = Traced("subtitles_shown");
    ASSERT_EQ(shown.size(), 3u) << "said, said, and the queue's refresh at 2.5 s";
    EXPECT_EQ(shown[2]["text"], "I am here. Who are you?");
    EXPECT_NEAR(shown[2]["length"].get<double>(), 3.0, 0.01) << "paced over the entry's own clip";
    // The second line was said at 2.0 s and refreshed at 2.5 s.
    EXPECT_NEAR(shown[2]["time"].get<double>() - shown[1]["time"].get<double>(), 0.5, 0.02);

    // Two steps of 2.5 s end at 5 s. Were the second step paced by its own 3 s clip, the queue
    // would stay busy until 2.5 + 3.5 = 6 s.
    TickTo(4.9);
    EXPECT_TRUE(dialogues->IsBusy());
    TickTo(5.1);
    EXPECT_FALSE(dialogues->IsBusy()) << "idle at twice the first clip plus a second";
    EXPECT_EQ(dialogues->QueuedCount(), 0u);
}

TEST_F(VoiceQueue, WithSubtitlesOffLinesAreHeardTheViewIsUntouchedAndTheSwitchIsKept) {
    // An unrelated option is stored first, so the switch must be merged into the text rather than
    // replace it.
    Engine::PlayerPrefs::SetString(Settings::Options::KEY, R"({"FieldOfView": 70})");
    dialogues->SwitchSubsVisibility(false);
    dialogues->SayThis(twoSeconds, "Is someone there?", speaker);
    EXPECT_TRUE(speaker->isPlaying());
    Tick();
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(view->Substrings().empty());
    TickTo(2.6);
    EXPECT_FALSE(dialogues->IsBusy()) << "the queue still passes its entries";
    EXPECT_TRUE(Traced("subtitles_shown").empty());

    const nlohmann::json stored = nlohmann::json::parse(Engine::PlayerPrefs::GetString(Settings::Options::KEY));
    EXPECT_EQ(stored, (nlohmann::json{{"FieldOfView", 70}, {"Subtitles", false}})) << "other options are kept";
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Progress").find("Subtitles"), std::string::npos);
    // A fresh service on the same host takes its switch from the stored options.
    EXPECT_FALSE(Infrastructure::Services::DialogueService(*host).SubsVisibility()) << "the next run starts off";
}

TEST_F(VoiceQueue, AnUnreadableOptionsTextLeavesSubtitlesOn) {
    // Text that cannot be parsed must fall back to subtitles on, with a warning rather than a
    // failure.
    Engine::PlayerPrefs::SetString(Settings::Options::KEY, "[not an object");
    EXPECT_TRUE(Infrastructure::Services::DialogueService(*host).SubsVisibility());
    EXPECT_TRUE(log.HasWarning("Options"));
}

TEST_F(VoiceQueue, APlainClipLeavesTheQueueAndTheSubtitlesAlone) {
    // Unlike SayThis, this call only plays the clip: nothing is queued and no row appears.
    dialogues->PlayAudioClip(twoSeconds, speaker);
    EXPECT_TRUE(speaker->isPlaying());
    EXPECT_FALSE(dialogues->IsBusy());
    Tick();
    EXPECT_TRUE(Rows().empty());
}
