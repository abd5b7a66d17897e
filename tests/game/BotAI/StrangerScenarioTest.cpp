#include "support/RealGame.h"

#include "BotAI/BotStrategy.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/Trace.h"
#include "navigation/NavMeshAgent.h"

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

} // namespace
