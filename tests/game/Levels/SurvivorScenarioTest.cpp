#include "LevelRoute.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Services/ISaveLoadService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Logic/Interactive/Door.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "audio/AudioVoice.h"
#include "core/GameObject.h"
#include "input/InputSystem.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using Infrastructure::Services::ServiceLocator;

namespace {

/// A saved game continued in Room_2, played by keyboard and mouse, in the language the record holds.
class SurvivorScenario : public LevelRoute, public ::testing::WithParamInterface<int> {
protected:
    /// The "Options" preference the game starts with.
    virtual std::string StoredOptions() const { return "{}"; }

    void StoreBeforeStart() override {
        StorePreference("Options", StoredOptions());
        StoreProgress(R"({"GameProgress":{"CurrentScene":"Room_2"},"SettingsProgress":{"LocaleIndex":)" +
                      std::to_string(GetParam()) + "}}");
    }
    bool ContinuesStoredGame() const override { return true; }

    /// Walks up to the closet and uses the survivor behind its door: the conversation starts.
    void StartTalking() {
        const glm::vec3 survivor = At("SurvivorVoice");
        ASSERT_TRUE(WalkTo(survivor - glm::vec3(1.2f, 0.0f, 0.0f))) << Where();
        ASSERT_TRUE(UseAt(survivor, "SurvivorVoice"));
        ASSERT_TRUE(TickUntil({{"event", "dialogue_node_started"}})) << "using the survivor starts the conversation";
    }
    /// Picks the first answer ("I'll open the door.") with the arrow keys and the use key.
    void ChooseToOpenTheDoor() {
        Input().QueueKey(Engine::Key::UpArrow, true);
        Ticks(3);
        Tap(Engine::Key::F, 2);
        Input().QueueKey(Engine::Key::UpArrow, false);
    }
    std::vector<std::string> SubtitlesShown() const {
        std::vector<std::string> texts;
        for (const nlohmann::json& line : TraceLines())
            if (line["event"] == "subtitles_shown")
                texts.push_back(line["text"].get<std::string>());
        return texts;
    }
    Logic::Interactive::Door& SurvivorDoor() { return Get<Logic::Interactive::Door>("SurvivorDoor"); }

    /// The player's aim panel, inventory bar and journal button, which a conversation hides.
    bool UsePanelShown() const { return Shown("UsableInfoPanel"); }
    bool InventoryBarShown() const { return Shown("InventoryBar"); }
    bool JournalButtonShown() const { return Shown("JournalButton"); }
    bool Shown(const std::string& name) const {
        Engine::GameObject* found = Search(*_player, name);
        return found && found->activeSelf();
    }
};

} // namespace

// Talk to the survivor with the use key, point at "open the door" with the arrow keys and press use: the answer's
// event swings the closet door open, the conversation ends and the next save holds it as finished.
TEST_P(SurvivorScenario, TalkingOpensTheClosetDoorAndTheRecordKeepsTheConversation) {
    ASSERT_NO_FATAL_FAILURE(StartTalking());
    EXPECT_FALSE(_controller->enabled()) << "the conversation holds the player still";
    EXPECT_FALSE(UsePanelShown());
    EXPECT_FALSE(InventoryBarShown());
    EXPECT_FALSE(JournalButtonShown());
    ASSERT_TRUE(TickUntil({{"event", "subtitles_shown"}}));
    std::string firstLine;
    for (const nlohmann::json& line : TraceLines())
        if (firstLine.empty() && line["event"] == "subtitles_shown")
            firstLine = line["text"].get<std::string>();
    EXPECT_EQ(firstLine.rfind(GetParam() == 1 ? "Кто там?" : "Who's there?", 0), 0u) << firstLine;
    ASSERT_TRUE(TickUntil({{"event", "dialogue_answers_shown"}}));
    EXPECT_GT(Input().cursor().releases(), 0) << "the pointer is free while the answers are shown";
    EXPECT_FALSE(SurvivorDoor().IsOpen());

    ChooseToOpenTheDoor();
    // The conversation may end before or after the door stops swinging.
    ASSERT_TRUE(TickUntilAll({{{"event", "door_swing_ended"}, {"door", "SurvivorDoor"}, {"open", true}},
                              {{"event", "dialogue_completed"}}}));
    EXPECT_TRUE(SurvivorDoor().IsOpen()) << "the answer's event opened the door";
    Ticks(2);
    EXPECT_TRUE(_controller->enabled()) << "the end of the conversation gives the controls back";
    EXPECT_TRUE(UsePanelShown());
    EXPECT_TRUE(InventoryBarShown());
    EXPECT_TRUE(JournalButtonShown());

    ServiceLocator::Container().GetService<Infrastructure::Services::ISaveLoadService>()->SaveProgress();
    const nlohmann::json completed = StoredProgress()["GameProgress"]["CompletedDialogues"];
    EXPECT_EQ(completed, nlohmann::json::array({200}));
}

// The values are the LocaleIndex written into the record: 0 expects the English first line, 1 the
// Russian.
INSTANTIATE_TEST_SUITE_P(BothLanguages, SurvivorScenario, ::testing::Values(0, 1));

namespace {

class SurvivorScenarioWithSpeakerNames : public SurvivorScenario {
protected:
    std::string StoredOptions() const override { return R"({"SpeakerNames": true})"; }
};

/// The voice volume at its lowest (the slider's -80 dB is silence).
class SurvivorScenarioWithoutVoices : public SurvivorScenario {
protected:
    std::string StoredOptions() const override { return R"({"VoiceVolume": -80})"; }
};

} // namespace

// Every line of the conversation names its speaker, the survivor and the player, in the record's language.
TEST_P(SurvivorScenarioWithSpeakerNames, EveryLineBeginsWithWhoSaysIt) {
    ASSERT_NO_FATAL_FAILURE(StartTalking());
    ASSERT_TRUE(TickUntil({{"event", "dialogue_answers_shown"}}));
    std::vector<std::string> lines = SubtitlesShown();
    // The voice queue shows the latest line again at each of its steps.
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    ASSERT_EQ(lines.size(), 3u);
    const bool russian = GetParam() == 1;
    EXPECT_EQ(lines[0].rfind(russian ? "Выживший: Кто там?" : "Survivor: Who's there?", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind(russian ? "Вы: Я вас слышу." : "You: I hear you.", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind(russian ? "Выживший: " : "Survivor: ", 0), 0u) << lines[2];
}

// Both speakers' lines go through the voices group, so the voice volume silences the conversation; the closet door
// is a sound, and is still heard.
TEST_P(SurvivorScenarioWithoutVoices, TheLinesAreSilentAndTheDoorIsStillHeard) {
    // What sounds each frame: which lines and how loud at most, and the door.
    std::set<std::string> linesPlayed;
    float linesGain = 0.0f;
    float doorGain = 0.0f;
    bool doorPlayed = false;
    Engine::AudioClip* opening = SurvivorDoor().OpenClip();
    ASSERT_NE(opening, nullptr);
    const auto listen = [&] {
        std::vector<Engine::AudioVoice> voices;
        Engine::AudioSource::CollectVoices(voices, nullptr);
        for (const Engine::AudioVoice& voice : voices) {
            if (!voice.Clip)
                continue;
            if (voice.Clip->filePath().generic_string().find("audio/voice/survivor_") != std::string::npos) {
                linesPlayed.insert(voice.Clip->filePath().stem().string());
                linesGain = std::max(linesGain, voice.Gain);
            } else if (voice.Clip == opening) {
                doorPlayed = true;
                doorGain = std::max(doorGain, voice.Gain);
            }
        }
    };
    ASSERT_NO_FATAL_FAILURE(StartTalking());
    ASSERT_TRUE(TickUntil([&] {
        listen();
        return NewLineWith({{"event", "dialogue_answers_shown"}});
    }));
    ASSERT_EQ(Count("dialogue_answers_shown"), 1);
    EXPECT_EQ(linesPlayed, (std::set<std::string>{"survivor_start_1", "survivor_start_2", "survivor_start_3"}))
        << "the survivor's lines and the player's play, unheard";
    EXPECT_EQ(linesGain, 0.0f);

    ChooseToOpenTheDoor();
    ASSERT_TRUE(TickUntil([&] {
        listen();
        return NewLineWith({{"event", "door_swing_ended"}, {"door", "SurvivorDoor"}});
    }));
    EXPECT_TRUE(doorPlayed) << "the door was opened";
    EXPECT_GT(doorGain, 0.0f);
    EXPECT_TRUE(linesPlayed.count("survivor_open_1")) << "the thanks as the door swings";
    EXPECT_EQ(linesGain, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SurvivorScenarioWithSpeakerNames, ::testing::Values(0, 1));
INSTANTIATE_TEST_SUITE_P(English, SurvivorScenarioWithoutVoices, ::testing::Values(0));
