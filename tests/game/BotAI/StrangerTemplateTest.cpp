#include "game/BotAI/EnemyWorld.h"

#include "BotAI/LookPoint.h"
#include "BotAI/Tracking.h"
#include "Infrastructure/Services/ISaveLoadService.h"
#include "animation/MultiAimConstraint.h"
#include "audio/AudioSource.h"

namespace {

/// Counts the saves asked of it.
class CountingSaves : public Infrastructure::Services::ISaveLoadService {
public:
    int saves = 0;

    Infrastructure::Data::PlayerProgress* Progress() override { return &_progress; }
    void SetProgress(std::shared_ptr<Infrastructure::Data::PlayerProgress>) override {}
    void SaveProgress() override { ++saves; }
    std::shared_ptr<Infrastructure::Data::PlayerProgress> LoadProgress() override { return nullptr; }
    void ResetProgress() override {}

private:
    Infrastructure::Data::PlayerProgress _progress;
};

/// The game's own "Stranger" template placed in the small level as a level places it, with its patrol route.
class StrangerTemplateTest : public EnemyWorld {
protected:
    void BuildStranger(const glm::vec3& playerAt, const std::string& extra = "") {
        Build(playerAt, Point("p0", {0, 0, 0}) + ", " + Point("p1", {6, 0, 0}) + extra + R"(,
            {"template": "resources/Stranger", "id": "stranger", "name": "Stranger",
             "overrides": {"#stranger/BotStrategy": {"PatrolPoints": ["#p0", "#p1"]}}})");
    }
};

TEST_F(StrangerTemplateTest, TheTemplateLoadsWholeAndPatrols) {
    BuildStranger({-15.0f, 0.0f, -15.0f});
    EXPECT_EQ(log.ErrorCount(), 0) << "errors while loading the stranger";
    Tick();
    EXPECT_FALSE(log.HasWarning("to animate")) << "the animator misses bones of the stranger's model";
    EXPECT_EQ(Active("Stranger"), "patrol");
    const int frames = TickUntil([&] { return Active("Stranger") == "look_around"; }, 60 * 15);
    EXPECT_GT(frames, 0) << "never reached point 1";
}

TEST_F(StrangerTemplateTest, TheHeadTurnsTowardsThePlayersLookPointAndBlendsIn) {
    BuildStranger({-15.0f, 0.0f, -15.0f});
    Engine::GameObject& eyes = Engine::GameObject::Create("PlayerEyes");
    eyes.transform().SetParent(&player->transform());
    eyes.transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
    eyes.AddComponent<BotAI::LookPoint>();
    Tick();
    auto* aim = Named("HeadAim")->GetComponent<Engine::MultiAimConstraint>();
    ASSERT_NE(aim, nullptr);
    ASSERT_TRUE(aim->constrainedObject);
    EXPECT_EQ(aim->constrainedObject->gameObject().name(), "Head") << "the aim turns the model's head bone";
    EXPECT_FLOAT_EQ(aim->weight, 0.0f);

    // Behind the stranger, inside its 3 m tracking sphere.
    player->transform().SetPosition(Named("Stranger")->transform().position() + glm::vec3(0.0f, 0.0f, -2.0f));
    const int entered = TickUntil([&] { return aim->weight > 0.0f; }, 10);
    ASSERT_GT(entered, 0) << "the head never turned";
    ASSERT_EQ(aim->sourceObjects().size(), 1u);
    EXPECT_EQ(aim->sourceObjects()[0].transform.get(), &eyes.transform());
    // Each frame closes a twelfth of the gap at 60 frames per second and a rate of 5.
    const float before = aim->weight;
    Tick();
    EXPECT_NEAR(aim->weight, before + (1.0f - before) / 12.0f, 1e-4f);

    player->transform().SetPosition({-15.0f, 0.0f, -15.0f});
    const float held = aim->weight;
    const int left = TickUntil([&] { return aim->weight < held; }, 10);
    EXPECT_GT(left, 0) << "the head never blended out";
    EXPECT_EQ(aim->sourceObjects()[0].transform.get(), &eyes.transform()) << "the last target stays the source";
}

TEST_F(StrangerTemplateTest, TheFeetSoundWithTheWalkAndStayQuietWhileLookingAround) {
    BuildStranger({-15.0f, 0.0f, -15.0f});
    auto* feet = Named("Feet")->GetComponent<Engine::AudioSource>();
    ASSERT_NE(feet, nullptr);
    int steps = 0;
    bool sounding = false;
    const auto countSteps = [&] {
        steps += feet->isPlaying() && !sounding;
        sounding = feet->isPlaying();
        return Active("Stranger") == "look_around";
    };
    // About four and a half metres at 2 m/s until it counts as arrived, a foot down every half loop of the 1.1 s
    // walk.
    ASSERT_GT(TickUntil(countSteps, 60 * 15), 0) << "never reached point 1";
    EXPECT_GE(steps, 3);
    EXPECT_LE(steps, 5);

    // Once the last stride has faded out, nothing sounds until the look-around ends.
    TickUntil([&] { return false; }, 30);
    steps = 0;
    sounding = feet->isPlaying();
    TickUntil([&] { return !countSteps(); }, 60 * 5);
    EXPECT_EQ(steps, 0);
}

TEST_F(StrangerTemplateTest, TheStrangerWalkingThroughACheckpointAndAnExitSetsNeitherOff) {
    auto saves = std::make_shared<CountingSaves>();
    Infrastructure::Services::ServiceLocator::Container().RegisterService<Infrastructure::Services::ISaveLoadService>(
        saves);
    // Across its way to point 1: a save checkpoint, and an exit whose event switches its flag on.
    BuildStranger({-15.0f, 0.0f, -15.0f}, R"(,
        {"id": "checkpoint", "name": "Checkpoint", "layer": "Ignore Raycast", "position": [2, 1, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [0.5, 2, 3]},
                        {"type": "SaveProgressTrigger"}]},
        {"id": "exitFlag", "name": "ExitFlag", "active": false},
        {"id": "exit", "name": "Exit", "layer": "Ignore Raycast", "position": [4, 1, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [0.5, 2, 3]},
                        {"type": "TriggerEnterEvent",
                         "OnTrigger": [{"target": "#exitFlag", "method": "SetActive", "arg": true}]}]})");
    ASSERT_GT(TickUntil([&] { return Active("Stranger") == "look_around"; }, 60 * 15), 0) << "never reached point 1";
    EXPECT_EQ(saves->saves, 0);
    EXPECT_FALSE(Named("ExitFlag")->activeSelf());

    // The player's way through both does.
    player->transform().SetPosition({2.0f, 0.0f, 0.0f});
    Tick();
    player->transform().SetPosition({4.0f, 0.0f, 0.0f});
    Tick();
    EXPECT_EQ(saves->saves, 1);
    EXPECT_TRUE(Named("ExitFlag")->activeSelf());
}

} // namespace
