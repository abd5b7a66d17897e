#include "engine/navigation/NavigationFixture.h"

#include "BotAI/BotVision.h"
#include "BotAI/FollowingPlayerStrategy.h"
#include "BotAI/LookAroundStrategy.h"
#include "Infrastructure/Services/ICoroutineRunner.h"
#include "core/Time.h"
#include "physics/CharacterController.h"

#include <memory>

namespace {

constexpr int PLAYER_LAYER = 7;

/// Runs the strategies' routines, as the enemy's controller does.
class StrategyRoutineRunner : public Engine::MonoBehaviour, public Infrastructure::Services::ICoroutineRunner {
public:
    Engine::Coroutine StartCoroutine(Engine::Routine routine) override {
        return Engine::MonoBehaviour::StartCoroutine(std::move(routine));
    }
};

/// A floor, a slow enemy at one corner with an eye and a routine runner, and a player at the far corner. The eye is
/// blind until `SetSight(true)`, and then sees all round to 100 m.
class StrategyRoutinesTest : public NavigationFixture {
protected:
    StrategyRoutinesTest() {
        Floor();
        agent = &Agent("Enemy", {-8.0f, 0.0f, -8.0f});
        agent->SetSpeed(0.2f);
        runner = &agent->gameObject().AddComponent<StrategyRoutineRunner>();
        Engine::GameObject& eye = Engine::GameObject::Create("Eye");
        eye.transform().SetParent(&agent->transform());
        eye.transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
        vision = &eye.AddComponent<BotAI::BotVision>();
        vision->LMask = 1 << PLAYER_LAYER;
        SetSight(false);
        Engine::GameObject& body = Engine::GameObject::Create("Player");
        body.SetLayer(PLAYER_LAYER);
        body.transform().SetPosition({8.0f, 0.0f, 8.0f});
        auto& controller = body.AddComponent<Engine::CharacterController>();
        controller.SetCenter({0.0f, 0.9f, 0.0f});
        player = &body;
        navigation->Rebuild();
    }
    ~StrategyRoutinesTest() override { Engine::Time::SetTimeScale(1.0f); }

    void SetSight(bool sees) {
        vision->Fov = sees ? 180.0f : 0.0f;
        vision->MaxRange = sees ? 100.0f : 0.0f;
    }

    std::shared_ptr<BotAI::FollowingPlayerStrategy> Chase(float coolDown) {
        return std::make_shared<BotAI::FollowingPlayerStrategy>(
            0.2f, 1.0f, agent, nullptr, player, [this] { ++attacks; }, [this] { ++coolDowns; }, runner, coolDown,
            vision);
    }

    /// Ticks until a cool-down is reported, at most `maxFrames`; the frames ticked, or -1.
    int FramesUntilCoolDown(int maxFrames, int seeFrom = -1, int seeUntil = -1) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            SetSight(frame >= seeFrom && frame < seeUntil);
            world.Tick(FRAME);
            if (coolDowns > 0)
                return frame;
        }
        return -1;
    }

    Engine::NavMeshAgent* agent = nullptr;
    StrategyRoutineRunner* runner = nullptr;
    BotAI::BotVision* vision = nullptr;
    Engine::GameObject* player = nullptr;
    int attacks = 0;
    int coolDowns = 0;
};

TEST_F(StrategyRoutinesTest, AChaseGivesUpAtTheTenthBlindPollOfAFiveSecondCoolDown) {
    Chase(5.0f)->Execute();
    const int frames = FramesUntilCoolDown(60 * 8);
    // Ten polls, half a second apart: five seconds; nine would be 4.5.
    EXPECT_GE(frames, 295);
    EXPECT_LE(frames, 306);
    EXPECT_EQ(attacks, 0);
}

TEST_F(StrategyRoutinesTest, ASightingAtTheNinthPollRefillsTheCoolDown) {
    auto chase = Chase(5.0f);
    chase->Execute();
    // In sight only around the ninth poll (4.5 s): the chase then lasts five more seconds.
    const int frames = FramesUntilCoolDown(60 * 12, 255, 285);
    EXPECT_GE(frames, 565);
    EXPECT_LE(frames, 576);
    EXPECT_FLOAT_EQ(chase->CoolDownTime(), 5.0f) << "refilled for the next chase";
}

TEST_F(StrategyRoutinesTest, ANonPositiveCoolDownGivesUpAtOnce) {
    for (float coolDown : {0.0f, -1.0f}) {
        coolDowns = 0;
        Chase(coolDown)->Execute();
        EXPECT_EQ(coolDowns, 1) << coolDown;
    }
}

TEST_F(StrategyRoutinesTest, AChaseCloseToAHiddenPlayerDoesNotAttack) {
    player->transform().SetPosition({-8.0f, 0.0f, -7.0f});
    Chase(5.0f)->Execute();
    for (int i = 0; i < 60 * 3 - 10; ++i)
        world.Tick(FRAME);
    EXPECT_EQ(attacks, 0);
    // In sight from now: the next poll, at most half a second away, attacks.
    SetSight(true);
    for (int i = 0; i < 33; ++i)
        world.Tick(FRAME);
    EXPECT_EQ(attacks, 1);
}

TEST_F(StrategyRoutinesTest, ALookAroundEndsAfterItsTimeOfGameTimeAndHoldsWhilePaused) {
    int done = 0;
    auto look = std::make_shared<BotAI::LookAroundStrategy>(
        nullptr, 3.0f, [&] { ++done; }, runner);
    look->Execute();
    for (int i = 0; i < 174; ++i)
        world.Tick(FRAME);
    EXPECT_EQ(done, 0) << "ended before 3 s";
    for (int i = 0; i < 12; ++i)
        world.Tick(FRAME);
    EXPECT_EQ(done, 1);

    done = 0;
    look->Execute();
    for (int i = 0; i < 60; ++i)
        world.Tick(FRAME);
    Engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 600; ++i)
        world.Tick(FRAME);
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(done, 0) << "time ran while paused";
    for (int i = 0; i < 114; ++i)
        world.Tick(FRAME);
    EXPECT_EQ(done, 0);
    for (int i = 0; i < 12; ++i)
        world.Tick(FRAME);
    EXPECT_EQ(done, 1);
}

} // namespace
