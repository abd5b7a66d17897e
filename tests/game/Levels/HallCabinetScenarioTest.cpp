#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Logic/CodeLock.h"
#include "Logic/Interactive/Door.h"
#include "Player/FirstPersonController.h"
#include "Player/PlayerDie.h"
#include "UI/CodeLockPanel.h"
#include "UI/JournalPanel.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "input/InputSystem.h"
#include "localization/LocalizationDatabase.h"
#include "localization/LocalizeStringEvent.h"
#include "support/LogCapture.h"
#include "support/RealGame.h"
#include "ui/Image.h"
#include "ui/Text.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

using Infrastructure::Services::ServiceLocator;

namespace {

constexpr float PI = 3.14159265f;
// The look binding scales pointer pixels by 0.05 into degrees.
constexpr float PIXELS_PER_DEGREE = 20.0f;
constexpr int FRAME_LIMIT = 600;

float Wrapped(float degrees) {
    while (degrees > 180.0f)
        degrees -= 360.0f;
    while (degrees < -180.0f)
        degrees += 360.0f;
    return degrees;
}

/// A new game in Room_1 played by keyboard and mouse: the hall's torn page, its code lock and the cabinet behind it.
class HallCabinetScenario : public RealGame {
protected:
    void SetUp() override {
        RealGame::SetUp();
        StartGame();
        WaitForScene("Menu");
        ASSERT_TRUE(Click("NewGameButton"));
        WaitForScene("Room_1");
        TakePlayer();
    }
    void TearDown() override {
        for (Engine::Key key : {Engine::Key::W, Engine::Key::F, Engine::Key::UpArrow, Engine::Key::RightArrow})
            Input().QueueKey(key, false);
        RealGame::TearDown();
    }

    void TakePlayer() {
        Engine::Ref<Engine::GameObject> player =
            ServiceLocator::Container().GetService<Infrastructure::Factory::IGameFactory>()->Player();
        ASSERT_TRUE(player);
        _player = player.get();
        _controller = _player->GetComponent<Player::FirstPersonController>();
        _camera = _player->transform().Find("PlayerCameraRoot")->Find("MainCamera");
        ASSERT_TRUE(_controller && _camera);
    }
    /// Dies and restarts from the last save, as the death screen offers.
    void DieAndRestart() {
        _player->GetComponent<Player::PlayerDie>()->OnPlayerDie.Invoke();
        ASSERT_TRUE(Click("RestartButton"));
        WaitForScene("Room_1");
        TakePlayer();
    }

    glm::vec3 Feet() const { return _player->transform().position(); }

    glm::vec2 TurnToward(const glm::vec3& target, float tolerance) const {
        const glm::vec3 forward = _camera->forward();
        const glm::vec3 wanted = glm::normalize(target - _camera->position());
        const float toDegrees = 180.0f / PI;
        const float yaw = Wrapped((std::atan2(wanted.x, wanted.z) - std::atan2(forward.x, forward.z)) * toDegrees);
        const float pitch =
            (std::asin(std::clamp(wanted.y, -1.0f, 1.0f)) - std::asin(std::clamp(forward.y, -1.0f, 1.0f))) * toDegrees;
        if (std::abs(yaw) <= tolerance && std::abs(pitch) <= tolerance)
            return {0.0f, 0.0f};
        const float scale = 0.5f * PIXELS_PER_DEGREE / std::max(_controller->RotationSpeed, 0.1f);
        return glm::clamp(glm::vec2(yaw, pitch) * scale, glm::vec2(-300.0f), glm::vec2(300.0f));
    }
    bool LookAt(const glm::vec3& target, float tolerance = 0.5f) {
        for (int frame = 0; frame < FRAME_LIMIT; ++frame) {
            const glm::vec2 delta = TurnToward(target, tolerance);
            if (delta == glm::vec2(0.0f))
                return true;
            Input().QueuePointerDelta(delta);
            Ticks(1);
        }
        return false;
    }
    bool WalkTo(float x, float z, float radius = 0.25f) {
        const auto distance = [&] { return glm::length(glm::vec2(Feet().x - x, Feet().z - z)); };
        bool arrived = distance() <= radius;
        if (!arrived) {
            LookAt({x, Feet().y + 1.7f, z}, 2.0f);
            Input().QueueKey(Engine::Key::W, true);
            for (int frame = 0; frame < FRAME_LIMIT && !arrived; ++frame) {
                Input().QueuePointerDelta(TurnToward({x, _camera->position().y, z}, 0.5f));
                Ticks(1);
                arrived = distance() <= radius;
            }
            Input().QueueKey(Engine::Key::W, false);
        }
        Ticks(20);
        return arrived;
    }
    /// Taps a key for two frames and lets it rest for two.
    void Tap(Engine::Key key) {
        Input().QueueKey(key, true);
        Ticks(2);
        Input().QueueKey(key, false);
        Ticks(2);
    }
    bool UseAt(const glm::vec3& target, const std::string& objectName) {
        if (!LookAt(target))
            return false;
        Ticks(2);
        if (!Aimed(objectName))
            return false;
        Tap(Engine::Key::F);
        return true;
    }
    bool Aimed(const std::string& objectName) const {
        const std::vector<nlohmann::json> lines = TraceLines();
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            if ((*line)["event"] == "aim_lost")
                return false;
            if ((*line)["event"] == "aimed")
                return (*line)["object"] == objectName;
        }
        return false;
    }
    int Count(const std::string& event, const std::string& field = "", const std::string& value = "") const {
        int count = 0;
        for (const nlohmann::json& line : TraceLines())
            count += line["event"] == event && (field.empty() || line[field] == value);
        return count;
    }
    /// The first object of that name in the level, depth first.
    Engine::GameObject& Find(const std::string& name) {
        for (const auto& root : world->activeScene().rootObjects())
            if (Engine::GameObject* found = Search(*root, name))
                return *found;
        throw std::runtime_error("Room_1 has no object named " + name);
    }
    static Engine::GameObject* Search(Engine::GameObject& node, const std::string& name) {
        if (node.name() == name)
            return &node;
        for (const auto& child : node.children())
            if (Engine::GameObject* found = Search(*child, name))
                return found;
        return nullptr;
    }
    /// The digits the torn page's reading view shows.
    std::string PageDigits() {
        std::string digits;
        for (int i = 0; i < 4; ++i)
            digits += Find("CodeDigit" + std::to_string(i)).GetComponent<Engine::Text>()->text();
        return digits;
    }

    Engine::GameObject* _player = nullptr;
    Player::FirstPersonController* _controller = nullptr;
    Engine::Transform* _camera = nullptr;
};

} // namespace

TEST_F(HallCabinetScenario, TheDigitsOnTheTornPageOpenTheCabinetWhichStaysOpenAfterARestart) {
    LogCapture log;
    ASSERT_TRUE(WalkTo(0.0f, 2.4f));
    ASSERT_TRUE(UseAt({0.0f, 1.2f, 4.0f}, "Door"));
    Seconds(1.0);
    ASSERT_TRUE(WalkTo(0.0f, 5.0f));
    ASSERT_TRUE(WalkTo(-2.6f, 7.0f)) << "at " << Feet().x << ", " << Feet().z;
    ASSERT_GE(Count("game_saved"), 1) << "the hall checkpoint saves on the way";
    const std::string code = StoredProgress()["GameProgress"]["Code"];
    ASSERT_EQ(code.size(), 4u) << "the first save stores the lock's code";
    EXPECT_EQ(PageDigits(), "––––") << "the page shows the code only from the first load after a save";

    // After a restart the page carries the saved digits.
    DieAndRestart();
    ASSERT_TRUE(WalkTo(-2.6f, 7.0f)) << "at " << Feet().x << ", " << Feet().z;
    ASSERT_TRUE(UseAt({-3.95f, 1.4f, 7.0f}, "CodeNote"));
    EXPECT_EQ(Count("note_taken"), 1);
    EXPECT_EQ(PageDigits(), code);
    ASSERT_TRUE(Click("CodeNoteCloseButton"));

    // The lock beside the cabinet, dialled with the arrow keys.
    ASSERT_TRUE(WalkTo(-2.6f, 10.3f)) << "at " << Feet().x << ", " << Feet().z;
    ASSERT_TRUE(UseAt({-3.95f, 1.3f, 10.3f}, "CabinetCodeLock"));
    ASSERT_TRUE(Find("CabinetCodeLock").GetComponent<UI::CodeLockPanel>()->IsOpen());
    const glm::vec3 standing = Feet();
    for (char digit : code) {
        for (int n = 0; n < digit - '0'; ++n)
            Tap(Engine::Key::UpArrow);
        Tap(Engine::Key::RightArrow);
    }
    EXPECT_EQ(Count("code_lock_opened"), 1);
    EXPECT_EQ(Count("door_swing_started", "door", "CabinetDoor"), 1);
    EXPECT_LT(glm::length(Feet() - standing), 0.05f) << "the arrow keys turned the wheels, not the player";
    Tap(Engine::Key::Escape);
    EXPECT_FALSE(Find("CabinetCodeLock").GetComponent<UI::CodeLockPanel>()->IsOpen());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "Escape closed the lock and did not pause";
    Seconds(1.5);
    EXPECT_TRUE(Find("CabinetDoor").GetComponent<Logic::Interactive::Door>()->IsOpen());

    // Back through the checkpoint, then a restart: the cabinet opens as the level loads.
    ASSERT_TRUE(WalkTo(0.0f, 6.0f)) << "at " << Feet().x << ", " << Feet().z;
    ASSERT_TRUE(StoredProgress()["GameProgress"]["IsLockOpen"].get<bool>());
    DieAndRestart();
    Seconds(1.5);
    EXPECT_TRUE(Find("CabinetCodeLock").GetComponent<Logic::CodeLock>()->IsLockOpened());
    EXPECT_TRUE(Find("CabinetDoor").GetComponent<Logic::Interactive::Door>()->IsOpen());
    EXPECT_EQ(StoredProgress()["GameProgress"]["Code"], code);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(HallCabinetScenario, TheWelcomeNoteTakenInTheRoomIsInTheJournalWithTheQuestItGives) {
    LogCapture log;
    ASSERT_TRUE(WalkTo(2.9f, -1.0f)) << "at " << Feet().x << ", " << Feet().z;
    ASSERT_TRUE(UseAt({3.95f, 1.4f, -1.0f}, "WelcomeNote"));
    EXPECT_EQ(Count("note_taken"), 1);
    auto* journal = _player->GetComponentInChildren<UI::JournalPanel>(true);
    ASSERT_TRUE(journal);
    ASSERT_FALSE(journal->IsOpen());

    Tap(Engine::Key::J);
    ASSERT_TRUE(journal->IsOpen());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    Engine::GameObject& notes = *Search(*_player, "NoteList");
    ASSERT_EQ(notes.transform().childCount(), 1u);
    EXPECT_EQ(Search(*_player, "NoteName")->GetComponent<Engine::Text>()->text(),
              Engine::LocalizationDatabase::GetLocalizedString("Interactive", "Note_Welcome_FullName"))
        << "the note just taken is the one the journal shows";

    // To the quests with the keyboard alone.
    Tap(Engine::Key::RightArrow);
    Tap(Engine::Key::Enter);
    ASSERT_TRUE(journal->ShowingQuests());
    Engine::GameObject& quests = *Search(*_player, "QuestList");
    ASSERT_EQ(quests.transform().childCount(), 1u) << "the note gave the cabinet quest";
    Engine::GameObject& quest = quests.transform().GetChild(0).gameObject();
    EXPECT_EQ(quest.GetComponentInChildren<Engine::LocalizeStringEvent>(true)->tableEntryReference(),
              "Quest_Cabinet_Name");
    EXPECT_EQ(quest.GetComponentInChildren<Engine::Image>(true)->sprite(), "sprites/ui/quest_active.png");

    Tap(Engine::Key::Escape);
    EXPECT_FALSE(journal->IsOpen());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Search(*_player, "PausePanel")->activeSelf()) << "Escape closed the journal and did not pause";
    EXPECT_EQ(log.ErrorCount(), 0);
}
