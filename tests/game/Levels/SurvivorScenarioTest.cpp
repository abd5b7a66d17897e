#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ISaveLoadService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Logic/Interactive/Door.h"
#include "Player/FirstPersonController.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "audio/AudioVoice.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "input/InputSystem.h"
#include "support/RealGame.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using Infrastructure::Services::ServiceLocator;

namespace {

constexpr float HALF_TURN_RADIANS = 3.14159265f;
// The look binding scales pointer pixels by 0.05 into degrees.
constexpr float LOOK_PIXELS_PER_DEGREE = 20.0f;
constexpr int FRAME_LIMIT = 60 * 40;

/// A saved game continued in Room_2, played by keyboard and mouse, in the language the record holds.
class SurvivorScenario : public RealGame, public ::testing::WithParamInterface<int> {
protected:
    /// The "Options" preference the game starts with.
    virtual std::string StoredOptions() const { return "{}"; }

    void SetUp() override {
        RealGame::SetUp();
        StorePreference("Options", StoredOptions());
        StoreProgress(R"({"GameProgress":{"CurrentScene":"Room_2"},"SettingsProgress":{"LocaleIndex":)" +
                      std::to_string(GetParam()) + "}}");
        StartGame();
        WaitForScene("Menu");
        ASSERT_TRUE(Click("ContinueButton"));
        WaitForScene("Room_2");
        Engine::Ref<Engine::GameObject> player =
            ServiceLocator::Container().GetService<Infrastructure::Factory::IGameFactory>()->Player();
        ASSERT_TRUE(player);
        _player = player.get();
        _controller = _player->GetComponent<Player::FirstPersonController>();
        _camera = _player->transform().Find("PlayerCameraRoot")->Find("MainCamera");
        ASSERT_TRUE(_controller && _camera);
    }
    void TearDown() override {
        for (Engine::Key key : {Engine::Key::W, Engine::Key::F, Engine::Key::UpArrow})
            Input().QueueKey(key, false);
        RealGame::TearDown();
    }

    glm::vec3 Feet() const { return _player->transform().position(); }
    glm::vec2 TurnToward(const glm::vec3& target) const {
        const glm::vec3 forward = _camera->forward();
        const glm::vec3 wanted = glm::normalize(target - _camera->position());
        const float toDegrees = 180.0f / HALF_TURN_RADIANS;
        float yaw = (std::atan2(wanted.x, wanted.z) - std::atan2(forward.x, forward.z)) * toDegrees;
        yaw = std::remainder(yaw, 360.0f);
        const float pitch =
            (std::asin(std::clamp(wanted.y, -1.0f, 1.0f)) - std::asin(std::clamp(forward.y, -1.0f, 1.0f))) * toDegrees;
        if (std::abs(yaw) <= 0.5f && std::abs(pitch) <= 0.5f)
            return {0.0f, 0.0f};
        const float scale = 0.5f * LOOK_PIXELS_PER_DEGREE / std::max(_controller->RotationSpeed, 0.1f);
        return glm::clamp(glm::vec2(yaw, pitch) * scale, glm::vec2(-300.0f), glm::vec2(300.0f));
    }
    bool LookAt(const glm::vec3& target) {
        for (int frame = 0; frame < 600; ++frame) {
            const glm::vec2 delta = TurnToward(target);
            if (delta == glm::vec2(0.0f))
                return true;
            Input().QueuePointerDelta(delta);
            Ticks(1);
        }
        return false;
    }
    bool WalkTo(float x, float z) {
        const auto distance = [&] { return glm::length(glm::vec2(Feet().x - x, Feet().z - z)); };
        LookAt({x, Feet().y + 1.7f, z});
        Input().QueueKey(Engine::Key::W, true);
        for (int frame = 0; frame < 600 && distance() > 0.25f; ++frame) {
            Input().QueuePointerDelta(TurnToward({x, _camera->position().y, z}));
            Ticks(1);
        }
        Input().QueueKey(Engine::Key::W, false);
        Ticks(20);
        return distance() <= 0.25f;
    }
    void Tap(Engine::Key key) {
        Input().QueueKey(key, true);
        Ticks(2);
        Input().QueueKey(key, false);
        Ticks(2);
    }
    int Count(const std::string& event) const {
        int count = 0;
        for (const nlohmann::json& line : TraceLines())
            count += line["event"] == event;
        return count;
    }
    bool TickUntil(const std::string& event, int count = 1) {
        for (int frame = 0; frame < FRAME_LIMIT; ++frame) {
            if (Count(event) >= count)
                return true;
            Ticks(1);
        }
        return false;
    }
    /// Walks to the closet and uses the survivor: the conversation starts.
    void StartTalking() {
        ASSERT_TRUE(WalkTo(1.2f, 8.0f));
        ASSERT_TRUE(LookAt({2.4f, 1.3f, 8.0f}));
        Ticks(2);
        Tap(Engine::Key::F);
        ASSERT_TRUE(TickUntil("dialogue_node_started")) << "using the survivor starts the conversation";
    }
    /// Picks the first answer ("I'll open the door.") with the arrow keys and the use key.
    void ChooseToOpenTheDoor() {
        Input().QueueKey(Engine::Key::UpArrow, true);
        Ticks(3);
        Tap(Engine::Key::F);
        Input().QueueKey(Engine::Key::UpArrow, false);
    }
    std::vector<std::string> SubtitlesShown() const {
        std::vector<std::string> texts;
        for (const nlohmann::json& line : TraceLines())
            if (line["event"] == "subtitles_shown")
                texts.push_back(line["text"].get<std::string>());
        return texts;
    }
    Logic::Interactive::Door& SurvivorDoor() {
        for (Logic::Interactive::Door* door : world->FindObjectsOfType<Logic::Interactive::Door>(true))
            if (door->gameObject().name() == "SurvivorDoor")
                return *door;
        throw std::runtime_error("Room_2 has no SurvivorDoor");
    }

    /// The player's aim panel, inventory bar and journal button, which a conversation hides.
    bool UsePanelShown() const { return Shown("UsableInfoPanel"); }
    bool InventoryBarShown() const { return Shown("InventoryBar"); }
    bool JournalButtonShown() const { return Shown("JournalButton"); }
    bool Shown(const std::string& name) const {
        Engine::GameObject* found = Search(*_player, name);
        return found && found->activeSelf();
    }
    static Engine::GameObject* Search(Engine::GameObject& node, const std::string& name) {
        if (node.name() == name)
            return &node;
        for (const auto& child : node.children())
            if (Engine::GameObject* found = Search(*child, name))
                return found;
        return nullptr;
    }

    Engine::GameObject* _player = nullptr;
    Player::FirstPersonController* _controller = nullptr;
    Engine::Transform* _camera = nullptr;
};

} // namespace

// Talk to the survivor with the use key, point at "open the door" with the arrow keys and press use: the answer's
// event swings the closet door open, the conversation ends and the next save holds it as finished.
TEST_P(SurvivorScenario, TalkingOpensTheClosetDoorAndTheRecordKeepsTheConversation) {
    ASSERT_TRUE(WalkTo(1.2f, 8.0f));
    ASSERT_TRUE(LookAt({2.4f, 1.3f, 8.0f}));
    Ticks(2);
    Tap(Engine::Key::F);
    ASSERT_TRUE(TickUntil("dialogue_node_started")) << "using the survivor starts the conversation";
    EXPECT_FALSE(_controller->enabled()) << "the conversation holds the player still";
    EXPECT_FALSE(UsePanelShown());
    EXPECT_FALSE(InventoryBarShown());
    EXPECT_FALSE(JournalButtonShown());
    ASSERT_TRUE(TickUntil("subtitles_shown"));
    std::string firstLine;
    for (const nlohmann::json& line : TraceLines())
        if (firstLine.empty() && line["event"] == "subtitles_shown")
            firstLine = line["text"].get<std::string>();
    EXPECT_EQ(firstLine.rfind(GetParam() == 1 ? "Кто там?" : "Who's there?", 0), 0u) << firstLine;
    ASSERT_TRUE(TickUntil("dialogue_answers_shown"));
    EXPECT_GT(Input().cursor().releases(), 0) << "the pointer is free while the answers are shown";
    EXPECT_FALSE(SurvivorDoor().IsOpen());

    Input().QueueKey(Engine::Key::UpArrow, true);
    Ticks(3);
    Tap(Engine::Key::F);
    Input().QueueKey(Engine::Key::UpArrow, false);
    ASSERT_TRUE(TickUntil("door_swing_ended"));
    EXPECT_TRUE(SurvivorDoor().IsOpen()) << "the answer's event opened the door";
    ASSERT_TRUE(TickUntil("dialogue_completed"));
    Ticks(2);
    EXPECT_TRUE(_controller->enabled()) << "the end of the conversation gives the controls back";
    EXPECT_TRUE(UsePanelShown());
    EXPECT_TRUE(InventoryBarShown());
    EXPECT_TRUE(JournalButtonShown());

    ServiceLocator::Container().GetService<Infrastructure::Services::ISaveLoadService>()->SaveProgress();
    const nlohmann::json completed = StoredProgress()["GameProgress"]["CompletedDialogues"];
    EXPECT_EQ(completed, nlohmann::json::array({200}));
}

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
    StartTalking();
    ASSERT_TRUE(TickUntil("dialogue_answers_shown"));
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
    StartTalking();
    for (int frame = 0; frame < FRAME_LIMIT && Count("dialogue_answers_shown") == 0; ++frame) {
        listen();
        Ticks(1);
    }
    ASSERT_EQ(Count("dialogue_answers_shown"), 1);
    EXPECT_EQ(linesPlayed, (std::set<std::string>{"survivor_start_1", "survivor_start_2", "survivor_start_3"}))
        << "the survivor's lines and the player's play, unheard";
    EXPECT_EQ(linesGain, 0.0f);

    ChooseToOpenTheDoor();
    for (int frame = 0; frame < FRAME_LIMIT && Count("door_swing_ended") == 0; ++frame) {
        listen();
        Ticks(1);
    }
    EXPECT_TRUE(doorPlayed) << "the door was opened";
    EXPECT_GT(doorGain, 0.0f);
    EXPECT_TRUE(linesPlayed.count("survivor_open_1")) << "the thanks as the door swings";
    EXPECT_EQ(linesGain, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SurvivorScenarioWithSpeakerNames, ::testing::Values(0, 1));
INSTANTIATE_TEST_SUITE_P(English, SurvivorScenarioWithoutVoices, ::testing::Values(0));
