/*
 * Runs enemies on a real navigation mesh and checks which strategy becomes active and when. A test
 * places the player, then ticks frames, raises a noise or a step, or sets a strategy by hand, and
 * reads the result from the bot or the recorded trace lines. BotStrategyTest adds a trace listener
 * that counts patrol starts; NotePatrols later turns each into the agent's destination, so
 * patrolDestinations holds the legs in order. LoadLevel puts an enemy back on patrol without
 * rebuilding the scene, which lets one test run several cases.
 */
#include "game/BotAI/EnemyWorld.h"

#include "BotAI/BotAudio.h"
#include "BotAI/BotHearing.h"
#include "navigation/NavMeshAgent.h"

#include <string>
#include <vector>

namespace {

using BotAI::BotStrategy;

// The legs are 5 m, 5 m and, back to P0, about 7.1 m long.
const glm::vec3 P0{0.0f, 0.0f, 0.0f}, P1{5.0f, 0.0f, 0.0f}, P2{5.0f, 0.0f, 5.0f};
/// Far from every patrol point and out of sight.
const glm::vec3 FAR_AWAY{-15.0f, 0.0f, -15.0f};

class BotStrategyTest : public EnemyWorld {
protected:
    /// One enemy "E" on the route p0, p1, p2.
    void BuildPatrol(const glm::vec3& playerAt = FAR_AWAY) {
        // Where the agent is sent each time the patrol becomes active.
        // The line comes before the strategy starts: the destination is read once it has.
        _patrolToken = Engine::Trace::written().Add([this](std::string_view event, std::string_view json) {
            if (event == "enemy_strategy" && json.find("\"strategy\":\"patrol\"") != std::string_view::npos)
                ++_patrolsToNote;
        });
        Build(playerAt, Point("p0", P0) + ", " + Point("p1", P1) + ", " + Point("p2", P2) + ", " +
                            Enemy("E", {"p0", "p1", "p2"}));
        // Build has already started the first patrol and no frame has run since, so its
        // destination is noted here.
        NotePatrols();
    }
    void AfterTick() override { NotePatrols(); }
    void NotePatrols() {
        for (; _patrolsToNote > 0; --_patrolsToNote)
            patrolDestinations.push_back(AgentOf("E").destination());
    }
    // The listener captures this, so it is removed before the counter it writes to is gone.
    ~BotStrategyTest() override { Engine::Trace::written().Remove(_patrolToken); }

    /// The ear of "E".
    glm::vec3 Ear() { return Named("EEar")->transform().position(); }
    void PlacePlayer(const glm::vec3& at) { player->transform().SetPosition(at); }

    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 0.3f) {
        EXPECT_LT(Flat(actual, expected), tolerance) << actual.x << ", " << actual.z;
    }

    std::vector<glm::vec3> patrolDestinations;

private:
    Engine::ListenerToken _patrolToken = 0;
    int _patrolsToNote = 0;
};

TEST_F(BotStrategyTest, LoadPlacesTheEnemyAtPointZeroAndTakesTheDifficulty) {
    BuildPatrol();
    BotStrategy& bot = Bot("E");
    ExpectNear(Named("E")->transform().position(), P0);
    EXPECT_EQ(Active("E"), "patrol");
    EXPECT_FLOAT_EQ(bot.WalkingSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(bot.RunningSpeed(), 3.0f);
    EXPECT_FLOAT_EQ(bot.CoolDownTime(), 5.0f);
    // The angle, range and hearing radius come from the difficulty through LoadProgress; the scene
    // text gives the eye just MinRange and LMask.
    EXPECT_FLOAT_EQ(Named("EEye")->GetComponent<BotAI::BotVision>()->Fov, 60.0f);
    EXPECT_FLOAT_EQ(Named("EEye")->GetComponent<BotAI::BotVision>()->MaxRange, 10.0f);
    EXPECT_FLOAT_EQ(Named("EEar")->GetComponent<BotAI::BotHearing>()->SphereRadius, 10.0f);
    EXPECT_FLOAT_EQ(AgentOf("E").speed(), 2.0f);
    EXPECT_FLOAT_EQ(AgentOf("E").stoppingDistance(), 0.5f);

    // The difficulty is read again at every load.
    complexity->CurrentComplexityLevel->HearingRadius = 4.0f;
    complexity->CurrentComplexityLevel->WalkingSpeed = 1.0f;
    // Hands the record to the living enemies; the scene is not rebuilt, so bot stays valid.
    LoadLevel();
    EXPECT_FLOAT_EQ(Named("EEar")->GetComponent<BotAI::BotHearing>()->SphereRadius, 4.0f);
    EXPECT_FLOAT_EQ(bot.WalkingSpeed(), 1.0f);
}

TEST_F(BotStrategyTest, PatrolsOneTwoZeroOneWithALookAroundAtEachPoint) {
    BuildPatrol();
    // The three legs before the fourth start are about 17 m, some 8.5 s at 2 m/s plus three
    // look-arounds, well inside the limit of 2400 frames.
    const int frames = TickUntil([&] { return patrolDestinations.size() >= 4; }, 60 * 40);
    ASSERT_GT(frames, 0) << "the patrol did not come round";
    ExpectNear(patrolDestinations[0], P1);
    ExpectNear(patrolDestinations[1], P2);
    ExpectNear(patrolDestinations[2], P0);
    ExpectNear(patrolDestinations[3], P1);
    // Ticking stops as the fourth patrol starts, so the list ends with a patrol and no look-around
    // after it.
    const std::vector<std::string> expected = {"patrol", "look_around", "patrol", "look_around",
                                               "patrol", "look_around", "patrol"};
    EXPECT_EQ(Strategies("E"), expected);
}

TEST_F(BotStrategyTest, AnInterruptedLegIsNotResumed) {
    BuildPatrol();
    ASSERT_EQ(patrolDestinations.size(), 1u);
    ExpectNear(patrolDestinations[0], P1);
    // Half a second at 2 m/s is at most 1 m of the 5 m leg, so the enemy cannot have arrived.
    for (int i = 0; i < 30; ++i)
        Tick();
    // Made active again half-way to point 1: the patrol heads for point 2.
    Bot("E").SetActiveStrategy(Bot("E").Strategy(BotStrategy::PATROL));
    // No frame follows the change, so AfterTick has not noted it yet.
    NotePatrols();
    ASSERT_EQ(patrolDestinations.size(), 2u);
    ExpectNear(patrolDestinations[1], P2);
}

TEST_F(BotStrategyTest, ANoiseSendsTheEnemyToWhereThePlayerWasAndThePatrolGoesOnWithTheNextPoint) {
    // About 4.5 m from the start, behind and to one side of the view along +Z: within hearing but
    // out of sight.
    const glm::vec3 noise{-2.0f, 0.0f, -4.0f};
    BuildPatrol(noise);
    // A quarter of a second into the first leg, so that the patrol's own poll, still running, and the walk to the
    // noise report their arrivals in different frames.
    for (int i = 0; i < 15; ++i)
        Tick();
    Bot("E").RegisterSound();
    EXPECT_EQ(Active("E"), "hearing");
    // The player walks off; the enemy goes to the old spot.
    PlacePlayer(FAR_AWAY);
    const int frames = TickUntil([&] { return patrolDestinations.size() >= 2; }, 60 * 20);
    ASSERT_GT(frames, 0);
    // The wider tolerance covers the stopping distances, up to 1.5 m, that the scene text gives
    // the enemy.
    ExpectNear(Named("E")->transform().position(), noise, 1.6f);
    // P2 and not P1: the leg broken off by the noise counts as used.
    ExpectNear(patrolDestinations[1], P2);
}

TEST_F(BotStrategyTest, StepsAreHeardWithinSixtyPercentOfTheRadiusTimesTheirVolume) {
    // With a radius of 10 m the limit is 10 × 0.6 × volume: 6 m at volume 1 and 3 m at 0.5. A step
    // exactly on the limit is still heard.
    struct Case {
        float distance;
        float volume;
        bool heard;
    } cases[] = {{6.0f, 1.0f, true}, {6.0f, 0.5f, false}, {3.0f, 0.5f, true}, {2.9f, 0.5f, true}, {6.5f, 1.0f, false}};
    BuildPatrol();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step at " << c.distance << " m, volume " << c.volume);
        // The case before may have left the enemy on hearing; this returns it to patrol.
        LoadLevel();
        // Straight behind the ear, where the eye cannot see.
        PlacePlayer(Ear() + glm::vec3(0.0f, 0.0f, -c.distance));
        Steps().FootstepSource()->SetVolume(c.volume);
        // Raised by hand and checked with no frame between, so sight plays no part.
        Steps().OnStepPlayed.Invoke();
        EXPECT_EQ(Active("E"), c.heard ? "hearing" : "patrol");
    }
    // Lines are kept across loads, so this is the sum over the cases: the three rows marked as
    // heard.
    EXPECT_EQ(Count("enemy_heard"), 3);
}

TEST_F(BotStrategyTest, ANoiseIsHeardUpToTheFullRadius) {
    BuildPatrol();
    // Measured from the ear at its own height, so the offset is the whole distance: 10 m is on the
    // limit and heard, 10.2 m is not.
    PlacePlayer(Ear() + glm::vec3(0.0f, 0.0f, -10.0f));
    Bot("E").RegisterSound();
    EXPECT_EQ(Active("E"), "hearing");
    LoadLevel();
    PlacePlayer(Ear() + glm::vec3(0.0f, 0.0f, -10.2f));
    Bot("E").RegisterSound();
    EXPECT_EQ(Active("E"), "patrol");
}

TEST_F(BotStrategyTest, StepsAreIgnoredWhileChasingButANoiseInterruptsTheChase) {
    BuildPatrol();
    // A step at full volume carries 6 m, so at 3 m it is the chase and not the distance that makes
    // the enemy ignore it.
    PlacePlayer(Ear() + glm::vec3(0.0f, 0.0f, -3.0f));
    Bot("E").SetActiveStrategy(Bot("E").Strategy(BotStrategy::CHASE));
    Steps().OnStepPlayed.Invoke();
    EXPECT_EQ(Active("E"), "chase");
    Bot("E").RegisterSound();
    EXPECT_EQ(Active("E"), "hearing");
}

TEST_F(BotStrategyTest, SeeingThePlayerStartsOneChaseWithDangerousMusicAndAnAngryClip) {
    BuildPatrol();
    // Straight ahead of the eye, which looks along +Z before the first step turns the enemy.
    PlacePlayer({0.0f, 0.0f, 6.0f});
    Tick();
    EXPECT_EQ(Active("E"), "chase");
    EXPECT_EQ(Count("enemy_saw_player"), 1);
    ASSERT_FALSE(lines.empty());
    // Other events are recorded in the same list, so the music line may stand anywhere in it.
    bool dangerous = false;
    for (const Line& line : lines)
        dangerous = dangerous || (line.event == "music_track" && line.json.find("dangerous") != std::string::npos);
    EXPECT_TRUE(dangerous);
    EXPECT_TRUE(Named("E")->GetComponent<Engine::AudioSource>()->isPlaying()) << "no angry clip";
    for (int i = 0; i < 10; ++i)
        Tick();
    EXPECT_EQ(Count("enemy_saw_player"), 1) << "a chase is not started again while chasing";
}

TEST_F(BotStrategyTest, TheChaseCatchesThePlayerOnceAndTheNextLoadClearsTheDeath) {
    BuildPatrol();
    int deaths = 0;
    Death().OnPlayerDie.AddListener([&] { ++deaths; });
    PlacePlayer({0.0f, 0.0f, 5.0f});
    // The chase stops 1.5 m short, which leaves 3.5 m to run, about 1.2 s at 3 m/s; the limit is
    // ten seconds.
    const int frames = TickUntil([&] { return deaths > 0; }, 60 * 10);
    ASSERT_GT(frames, 0) << "never caught: " << testing::PrintToString(Strategies("E"));
    EXPECT_EQ(Active("E"), "attack");
    EXPECT_EQ(Count("player_caught"), 1);
    // This is static state, which the fixture's destructor resets for the next test.
    EXPECT_FALSE(BotAI::AttackStrategy::IsPlayerAlive());
    // Caught: angry, so neither sight nor steps change anything, and no routine runs on.
    for (int i = 0; i < 120; ++i)
        Tick();
    Steps().OnStepPlayed.Invoke();
    EXPECT_EQ(Active("E"), "attack");
    EXPECT_EQ(deaths, 1);

    // Moved away before the load, so that the enemy put back at P0 does not have the player in
    // front of it again.
    PlacePlayer(FAR_AWAY);
    LoadLevel();
    EXPECT_TRUE(BotAI::AttackStrategy::IsPlayerAlive());
    EXPECT_EQ(Active("E"), "patrol");
    ExpectNear(Named("E")->transform().position(), P0);
}

TEST_F(BotStrategyTest, TwoEnemiesCatchThePlayerOnce) {
    // A stands 4 m behind the player facing +Z and B 4 m in front, turned by 180°, so both look at
    // the player from the start. BuildPatrol is not used: no patrols are counted, and NotePatrols
    // never looks for an "E" that is not in this scene.
    Build({0.0f, 0.0f, 0.0f}, Point("a0", {0.0f, 0.0f, -4.0f}) + ", " + Point("b0", {0.0f, 0.0f, 4.0f}) + ", " +
                                  Enemy("A", {"a0"}) + ", " + Enemy("B", {"b0"}, "", 180.0f));
    int deaths = 0;
    Death().OnPlayerDie.AddListener([&] { ++deaths; });
    // Waits for both attacks and not for the first death, so that the second enemy has had its
    // chance to report another one.
    const int frames = TickUntil([&] { return Active("A") == "attack" && Active("B") == "attack"; }, 60 * 15);
    ASSERT_GT(frames, 0) << testing::PrintToString(Strategies("A")) << testing::PrintToString(Strategies("B"));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Count("player_caught"), 1);
}

TEST_F(BotStrategyTest, MakingTheAttackActiveTwiceCatchesOnce) {
    BuildPatrol();
    int deaths = 0;
    Death().OnPlayerDie.AddListener([&] { ++deaths; });
    Bot("E").SetActiveStrategy(Bot("E").Strategy(BotStrategy::ATTACK));
    // The attack is already active here, so this start must not report a second death.
    Bot("E").SetActiveStrategy(Bot("E").Strategy(BotStrategy::ATTACK));
    EXPECT_EQ(deaths, 1);
}

TEST_F(BotStrategyTest, DestroyingTheEnemyLeavesTheSaversAndTheSteps) {
    BuildPatrol();
    BotStrategy* bot = &Bot("E");
    // Added by hand, since the enemy is built from scene text and not by the factory.
    factory->AddProgressSaver(bot);
    ASSERT_EQ(factory->ProgressSavers().size(), 1u);
    world.Destroy(Named("E"));
    // The lists are read after a whole frame, and bot must not be used from here on.
    Tick();
    EXPECT_TRUE(factory->ProgressSavers().empty());
    EXPECT_FALSE(Steps().OnStepPlayed.HasListeners());
}

TEST_F(BotStrategyTest, PatrolAndAngryClipsWaitForTheVoiceButTheCatchScreamDoesNot) {
    BuildPatrol();
    auto* audio = Named("E")->GetComponent<BotAI::BotAudio>();
    ASSERT_NE(audio, nullptr);
    // Counts voices over the audio sources together, so the 1 after the first clip also shows that
    // nothing else, such as the music, is sounding.
    auto voices = [] {
        std::vector<Engine::AudioVoice> found;
        Engine::AudioSource::CollectVoices(found, nullptr);
        return found.size();
    };
    audio->PlayPatrolClip();
    EXPECT_EQ(voices(), 1u);
    // The voice source is busy with the patrol clip, so neither of these two calls adds a voice.
    audio->PlayAngryClip();
    audio->PlayPatrolClip();
    EXPECT_EQ(voices(), 1u);
    // The step source is another source: a step sounds over the voice.
    audio->PlayStepClip();
    EXPECT_EQ(voices(), 2u);
    // A second step leaves the count at 2: steps do not pile up on their source.
    audio->PlayStepClip();
    EXPECT_EQ(voices(), 2u);
    // Sounds although the patrol clip is still playing, so the count grows to 3.
    audio->PlayerCatchClip();
    EXPECT_EQ(voices(), 3u);
}

} // namespace
