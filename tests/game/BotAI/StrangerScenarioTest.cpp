#include "support/RealGame.h"

#include "BotAI/BotHearing.h"
#include "BotAI/BotStrategy.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Player/FootstepSoundPlayer.h"
#include "Player/PlayerHeightController.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/Trace.h"
#include "input/InputSystem.h"
#include "navigation/NavMeshAgent.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

/// Room_2 as the game plays it, continued from a save at the level's start, with the stranger on its patrol.
class StrangerScenario : public RealGame {
protected:
    const glm::vec3 SAVED{0.0f, 0.0f, 1.0f};
    const glm::vec3 PATROL_POINT_0{-3.0f, 0.0f, 6.0f};

    void TearDown() override {
        Engine::Trace::written().Remove(_token);
        RealGame::TearDown();
    }

    void ContinueInRoom2() {
        _token = Engine::Trace::written().Add([this](std::string_view event, std::string_view json) {
            events.push_back(std::string(event) + " " + std::string(json));
            // Where the stranger stands each time its patrol begins (at a load: where the load put it).
            if (event == "enemy_strategy" && json.find("\"patrol\"") != std::string_view::npos && Stranger())
                patrolStarts.push_back(Stranger()->transform().position());
        });
        StoreProgress(R"({"GameProgress":{"CurrentScene":"Room_2","PositionOnLevels":[{"LevelName":"Room_2",)"
                      R"("Position":{"X":0,"Y":0,"Z":1}}]}})");
        StartGame();
        WaitForScene("Menu");
        ASSERT_TRUE(Click("ContinueButton"));
        WaitForScene("Room_2");
    }

    Engine::GameObject* Player() {
        return Infrastructure::Services::ServiceLocator::Container()
            .GetService<Infrastructure::Factory::IGameFactory>()
            ->Player()
            .get();
    }
    Engine::GameObject* Stranger() {
        auto* bot = world->FindObjectOfType<BotAI::BotStrategy>(true);
        return bot ? &bot->gameObject() : nullptr;
    }
    Engine::GameObject* DeathScreen() {
        for (Engine::Transform* transform : world->FindObjectsOfType<Engine::Transform>(true))
            if (transform->gameObject().name() == "DeathScreen")
                return &transform->gameObject();
        return nullptr;
    }

    bool Saw(const std::string& text) const {
        for (const std::string& line : events)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    /// Ticks until a trace line holds `text`, at most `seconds` of game time.
    bool TickUntilTraced(const std::string& text, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME); ++frame) {
            if (Saw(text))
                return true;
            Ticks(1);
        }
        return Saw(text);
    }

    static float Flat(const glm::vec3& a, const glm::vec3& b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }

    std::vector<std::string> events;
    std::vector<glm::vec3> patrolStarts;

private:
    Engine::ListenerToken _token = 0;
};

TEST_F(StrangerScenario, APlayerInSightIsChasedAndCaughtAndRestartsAtTheLastSave) {
    ContinueInRoom2();
    ASSERT_NE(Player(), nullptr);
    ASSERT_NE(Stranger(), nullptr);
    ASSERT_NE(DeathScreen(), nullptr);
    EXPECT_FALSE(DeathScreen()->activeInHierarchy());

    // Into the stranger's way, two and a half metres ahead of it on a leg of its patrol with more than three to go.
    auto* agent = Stranger()->GetComponent<Engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    for (int frame = 0; frame < 60 * 15 && !(agent->hasPath() && agent->remainingDistance() > 3.2f); ++frame)
        Ticks(1);
    ASSERT_GT(agent->remainingDistance(), 3.2f);
    glm::vec3 way = agent->destination() - Stranger()->transform().position();
    way.y = 0.0f;
    Player()->transform().SetPosition(Stranger()->transform().position() + 2.5f * glm::normalize(way));
    ASSERT_TRUE(TickUntilTraced("enemy_saw_player", 2.0));
    EXPECT_TRUE(Saw("\"track\":\"dangerous\""));
    ASSERT_TRUE(TickUntilTraced("player_caught", 10.0)) << "the stranger never caught the player";
    EXPECT_TRUE(Saw("player_died"));
    EXPECT_TRUE(DeathScreen()->activeInHierarchy());

    // Walk the stranger away from its start, so that the restart has something to put back.
    Ticks(30);
    patrolStarts.clear();
    ASSERT_TRUE(Click("RestartButton"));
    WaitForScene("Room_2");
    ASSERT_NE(Player(), nullptr);
    EXPECT_LT(Flat(Player()->transform().position(), SAVED), 0.3f);
    ASSERT_FALSE(patrolStarts.empty()) << "the reloaded stranger never started its patrol";
    EXPECT_LT(Flat(patrolStarts.front(), PATROL_POINT_0), 0.3f);
    EXPECT_FALSE(DeathScreen()->activeInHierarchy());
}

/// A player walking across behind the stranger while it stands looking around, at a distance between the
/// reach of a crouched step and of a standing one.
class StrangerHearingScenario : public StrangerScenario, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        Input().QueueKey(Engine::Key::W, false);
        StrangerScenario::TearDown();
    }
};

TEST_P(StrangerHearingScenario, ACrouchedPlayerPassesBehindUnheardWhereAWalkingOneIsHeard) {
    const bool crouched = GetParam();
    ContinueInRoom2();
    ASSERT_NE(Player(), nullptr);
    ASSERT_NE(Stranger(), nullptr);
    auto* steps = Player()->GetComponentInChildren<Player::FootstepSoundPlayer>();
    auto* posture = Player()->GetComponentInChildren<Player::PlayerHeightController>();
    auto* ear = Stranger()->GetComponentInChildren<BotAI::BotHearing>();
    ASSERT_TRUE(steps && steps->FootstepSource() && posture && ear);
    if (crouched) {
        posture->ChangeState();
        Seconds(1.0);
    }
    ASSERT_EQ(posture->isSit(), crouched);
    // Behind the stranger half-way between the reach of a crouched step and of a standing one.
    const float reach = ear->SphereRadius * BotAI::BotStrategy::STEP_HEARING_SHARE;
    const float behind = 0.5f * reach * (posture->SitVolume + posture->StandVolume);
    const float halfWalk = 1.0f;
    ASSERT_LT(reach * posture->SitVolume, behind);
    ASSERT_LT(std::hypot(behind, halfWalk), reach * posture->StandVolume);

    // Standing still at the end of a leg, looking around: the moment to sneak past.
    ASSERT_TRUE(TickUntilTraced("\"strategy\":\"look_around\"", 20.0));
    const glm::vec3 at = Stranger()->transform().position();
    glm::vec3 forward = Stranger()->transform().forward();
    forward.y = 0.0f;
    forward = glm::normalize(forward);
    const glm::vec3 across = glm::cross(forward, glm::vec3(0.0f, 1.0f, 0.0f));
    const float yaw = glm::degrees(std::atan2(across.x, across.z));
    Player()->transform().SetPositionAndRotation(at - behind * forward - halfWalk * across,
                                                 Engine::Transform::FromEuler({0.0f, yaw, 0.0f}));
    events.clear();

    // One step across (the stranger then turns towards it if it hears it).
    const std::string heard = "\"kind\":\"step\"";
    int played = 0;
    const Engine::ListenerToken token = steps->OnStepPlayed.Add([&played] { ++played; });
    Input().QueueKey(Engine::Key::W, true);
    for (int frame = 0; frame < 60 * 3 && played < 1; ++frame)
        Ticks(1);
    Input().QueueKey(Engine::Key::W, false);
    steps->OnStepPlayed.Remove(token);
    EXPECT_FALSE(Saw("enemy_saw_player")) << "walked into the stranger's view";
    ASSERT_EQ(played, 1) << "the player took no step";
    EXPECT_EQ(Saw(heard), !crouched);
}

INSTANTIATE_TEST_SUITE_P(Posture, StrangerHearingScenario, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& posture) {
                             return posture.param ? "Crouched" : "Walking";
                         });

} // namespace
