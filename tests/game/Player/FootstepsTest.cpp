/*
 * Checks that footsteps sound once per distance walked, with the right clip and loudness. The
 * first half builds a lone footstep player from JSON text and drives its step cycle by hand, so a
 * chosen speed gives a step count that can be worked out in frames. The second half loads the
 * player template and walks it by key presses, letting the game advance the cycle. In both halves
 * a listener on OnStepPlayed collects the evidence, so it has to be attached after the scene is
 * loaded and before any walking. Clips are compared by pointer, which relies on the asset database
 * returning the same object for the same path.
 */
#include "game/Player/PlayerWorld.h"

#include "Infrastructure/Factory/GameFactory.h"
#include "Infrastructure/Services/AssetProvider.h"
#include "Infrastructure/Services/PlayerInventory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Player/FootstepSoundPlayer.h"
#include "Player/Footsteps.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "audio/AudioVoice.h"
#include "core/Random.h"
#include "data/Instantiate.h"
#include "data/Resources.h"
#include "data/Template.h"
#include "ui/Canvas.h"

#include <algorithm>
#include <set>

using Engine::AudioClip;
using Infrastructure::Services::ServiceLocator;
using Player::FootstepSoundPlayer;

namespace {

AudioClip* Clip(int number) {
    return Engine::AssetDatabase::Load<AudioClip>("audio/footstep_" + std::to_string(number) + ".wav");
}

/// Footstep players built from scene data, walked by hand at a chosen speed; every step is recorded with its frame
/// and the clip the source was given.
class FootstepPlayerTest : public PlayerWorld {
protected:
    // The frame is the value of the fixture's counter when the step sounded, so the difference
    // between two steps is the stride time in frames.
    struct Step {
        int frame;
        AudioClip* clip;
    };

    // The derived destructor runs before the members of PlayerWorld are destroyed, so registered
    // services are gone before the world is.
    ~FootstepPlayerTest() override { ServiceLocator::ShutDown(); }

    /// A "Steps" object with an audio source and a footstep player of the given clips (by number) and interval.
    FootstepSoundPlayer* Build(float interval, const std::vector<int>& clips, const std::string& extra = "") {
        // Clips {1, 2} become two quoted paths joined by a comma, ready to sit inside the JSON
        // array.
        std::string list;
        for (int clip : clips)
            list += (list.empty() ? "" : ", ") + ("\"audio/footstep_" + std::to_string(clip) + ".wav\"");
        // The extra text goes in front of the steps object in the same array, so when it is not
        // empty it must end with a comma.
        const std::string text = R"({"objects": [)" + extra + R"(
            {"id": "steps", "name": "Steps", "components": [
                {"type": "AudioSource", "playOnAwake": false},
                {"type": "FootstepSoundPlayer", "_footstepAudioSource": "#steps/AudioSource",
                 "_footstepSounds": [)" +
                                 list + R"(], "_stepInterval": )" + std::to_string(interval) + R"(}]}]})";
        std::string error;
        std::shared_ptr<const Engine::JsonDocument> document = Engine::JsonDocument::Parse(text, "scenes/Steps", error);
        // ASSERT macros need a void function, so failures here are recorded with EXPECT and the
        // caller stops on the returned null.
        EXPECT_TRUE(document) << error;
        if (!document)
            return nullptr;
        // The lambda holds its own share of the document, which keeps the parsed data alive for as
        // long as the builder is kept.
        world.SetSceneBuilder([document](Engine::Scene& scene) { return Engine::SceneFiles::Build(scene, *document); });
        EXPECT_TRUE(world.LoadSceneNow("Steps"));
        steps = world.FindObjectOfType<FootstepSoundPlayer>();
        EXPECT_TRUE(steps);
        // The clip is read from the source at the moment of the event, so each record shows what
        // that step was given.
        if (steps)
            steps->OnStepPlayed.Add([this] { heard.push_back({frame, steps->FootstepSource()->clip()}); });
        return steps;
    }

    // Needs a successful Build first, since steps is used unchecked. The counter goes up before
    // the cycle advances, so a step on the first walked frame is recorded as frame 1.
    void Walk(int frames, float speed) {
        for (int i = 0; i < frames; ++i) {
            Tick();
            ++frame;
            steps->ProgressStepCycle(speed);
        }
    }

    FootstepSoundPlayer* steps = nullptr;
    std::vector<Step> heard;
    int frame = 0;
};

// The expected frames are interval / speed * 60: 1.8 m at 4 m/s takes 0.45 s, which is 27 frames.
TEST_F(FootstepPlayerTest, AStepSoundsEveryIntervalWalkedTheOvershootDropped) {
    struct Case {
        float interval;
        float speed;
        int frames;
    };
    // Steps are counted in frames of 1/60 s; a step may fall one frame late because the overshoot is dropped.
    for (const Case& c : {Case{2.0f, 4.0f, 30}, Case{1.8f, 4.0f, 27}, Case{2.0f, 2.0f, 60}, Case{1.0f, 0.5f, 120}}) {
        SCOPED_TRACE(testing::Message() << c.interval << " m at " << c.speed << " m/s");
        ASSERT_TRUE(Build(c.interval, {1, 2, 3, 4}));
        // Each case loads a new scene but shares the fixture, so the record and the frame counter
        // must restart for the first step to be measured from zero.
        heard.clear();
        frame = 0;
        // Six strides and five frames still hold five steps when each one is a frame late: for 30
        // frames, 185 / 31 gives 5.
        Walk(c.frames * 6 + 5, c.speed);
        ASSERT_GE(heard.size(), 5u);
        EXPECT_GE(heard[0].frame, c.frames);
        EXPECT_LE(heard[0].frame, c.frames + 1);
        for (std::size_t i = 1; i < heard.size(); ++i) {
            EXPECT_GE(heard[i].frame - heard[i - 1].frame, c.frames);
            EXPECT_LE(heard[i].frame - heard[i - 1].frame, c.frames + 1);
        }
    }
}

TEST_F(FootstepPlayerTest, StandingStillPlaysNoStep) {
    ASSERT_TRUE(Build(2.0f, {1, 2}));
    Walk(600, 0.0f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(FootstepPlayerTest, TwoClipsAlternateStartingWithTheSecond) {
    ASSERT_TRUE(Build(1.0f, {1, 2}));
    // One metre at 4 m/s takes 15 frames, so four steps are due by frame 60 and the extra frame
    // allows for one arriving late.
    Walk(15 * 4 + 1, 4.0f);
    ASSERT_EQ(heard.size(), 4u);
    const std::vector<AudioClip*> expected{Clip(2), Clip(1), Clip(2), Clip(1)};
    for (std::size_t i = 0; i < heard.size(); ++i)
        EXPECT_EQ(heard[i].clip, expected[i]) << "step " << i;
}

TEST_F(FootstepPlayerTest, NoClipIsHeardTwiceInARowAndAllAreHeard) {
    for (std::uint64_t seed : {1u, 7u, 12345u}) {
        SCOPED_TRACE(seed);
        // A fixed seed makes the random picks repeatable, so a failure can be reproduced from the
        // traced seed.
        Engine::Random::InitState(seed);
        ASSERT_TRUE(Build(0.5f, {1, 2, 3, 4}));
        heard.clear();
        // Half a metre at 6 m/s takes 5 frames, or 6 when late, so 300 frames give between 50 and
        // 60 steps.
        Walk(300, 6.0f);
        ASSERT_GE(heard.size(), 50u);
        std::set<AudioClip*> distinct;
        for (std::size_t i = 0; i < heard.size(); ++i) {
            distinct.insert(heard[i].clip);
            if (i > 0) {
                EXPECT_NE(heard[i].clip, heard[i - 1].clip) << "step " << i;
            }
        }
        EXPECT_EQ(distinct.size(), 4u);
        // The last clip heard waits in slot 0, and the array still holds each clip once.
        std::vector<AudioClip*> sounds = steps->footstepSounds();
        EXPECT_EQ(sounds[0], heard.back().clip);
        // The picks shuffle the array, so both lists are sorted by pointer; a lost or doubled clip
        // would still make them differ.
        std::sort(sounds.begin(), sounds.end());
        std::vector<AudioClip*> all{Clip(1), Clip(2), Clip(3), Clip(4)};
        std::sort(all.begin(), all.end());
        EXPECT_EQ(sounds, all);
    }
}

TEST_F(FootstepPlayerTest, EachStepIsPlayedAsAOneShotAtTheSourceVolume) {
    ASSERT_TRUE(Build(1.0f, {1, 2}));
    steps->FootstepSource()->SetVolume(0.4f);
    // The first step falls on frame 15 or 16 and the second no earlier than 30, so exactly one
    // voice can be sounding.
    Walk(16, 4.0f);
    ASSERT_EQ(heard.size(), 1u);
    std::vector<Engine::AudioVoice> voices;
    Engine::AudioSource::CollectVoices(voices, nullptr);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].Clip, Clip(2));
    EXPECT_FALSE(voices[0].Loop);
    EXPECT_FLOAT_EQ(voices[0].Gain, 0.4f);
}

TEST_F(FootstepPlayerTest, EveryListenerHearsEachStepOnceUntilRemoved) {
    ASSERT_TRUE(Build(1.0f, {1, 2, 3}));
    int first = 0;
    int second = 0;
    steps->OnStepPlayed.Add([&first] { ++first; });
    const Engine::ListenerToken token = steps->OnStepPlayed.Add([&second] { ++second; });
    // These 46 frames hold three steps; the 15 walked after the removal bring the total to 61 and
    // add the fourth, which only the remaining listener counts.
    Walk(15 * 3 + 1, 4.0f);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 3);
    steps->OnStepPlayed.Remove(token);
    Walk(15, 4.0f);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(second, 3);
}

// Three strides are walked with a single clip, so an error logged per step would show up as a
// count of 3.
TEST_F(FootstepPlayerTest, FewerThanTwoClipsAreReportedOnceAndStepSilently) {
    ASSERT_TRUE(Build(1.0f, {1}));
    Walk(15 * 3 + 1, 4.0f);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.HasError("at least two footstep clips"));

    // Supplying a valid pair later brings the same player to life, and the pair again starts with
    // its second clip.
    steps->SetFootstepSounds({Clip(3), Clip(4)});
    Walk(15, 4.0f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].clip, Clip(4));
}

TEST_F(FootstepPlayerTest, FootstepsGiveThePlayersStepsTheLevelsClips) {
    using namespace Infrastructure;
    auto assets = std::make_shared<Services::AssetProvider>();
    ServiceLocator::Container().RegisterService<Services::IAssetProvider>(assets);
    auto factory = std::make_shared<Factory::GameFactory>(*assets);
    ServiceLocator::Container().RegisterService<Factory::IGameFactory>(factory);
    const std::string level = R"(
        {"id": "floor", "name": "Carpet", "components": [
            {"type": "Footsteps", "_footsteps": ["audio/footstep_3.wav", "audio/footstep_4.wav"]}]},)";
    ASSERT_TRUE(Build(1.0f, {1, 2}, level));
    auto* footsteps = world.FindObjectOfType<Player::Footsteps>();
    ASSERT_TRUE(footsteps);

    // The factory has no player yet, so this call must log an error and leave the player's own
    // clips in place.
    footsteps->SetFootsteps();
    EXPECT_TRUE(log.HasError("no player with a FootstepSoundPlayer"));
    EXPECT_EQ(steps->footstepSounds(), (std::vector<AudioClip*>{Clip(1), Clip(2)}));

    // The footstep player sits below the player object, as in the player template.
    Engine::GameObject& player = Engine::GameObject::Create("Player");
    // With the component on a child, the test passes only if the lookup searches below the object
    // given to the factory.
    steps->gameObject().SetParent(&player);
    factory->SetPlayer(&player);
    footsteps->SetFootsteps();
    EXPECT_EQ(steps->footstepSounds(), (std::vector<AudioClip*>{Clip(3), Clip(4)}));
    Walk(15 * 3 + 1, 4.0f);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].clip, Clip(4));
    EXPECT_EQ(heard[1].clip, Clip(3));
    EXPECT_EQ(heard[2].clip, Clip(4));
}

/// The real player template walking on a floor with the keyboard.
class PlayerFootstepsTest : public PlayerWorld {
protected:
    // The listener is attached before settling, so a step sounded while the player comes to rest
    // would be counted too.
    void SetUp() override {
        ASSERT_TRUE(LoadPlayerTemplateInEmptyRoom());
        steps = player->GetComponentInChildren<FootstepSoundPlayer>();
        ASSERT_TRUE(steps);
        steps->OnStepPlayed.Add([this] { ++stepCount; });
        Settle();
    }
    void TearDown() override { ServiceLocator::ShutDown(); }

    /// Gain of the footstep one-shots sounding now.
    float StepGain() const {
        // Returns the gain of the first matching voice, or -1 when none is sounding, a value no
        // real gain can be mistaken for.
        std::vector<Engine::AudioVoice> voices;
        Engine::AudioSource::CollectVoices(voices, nullptr);
        for (const Engine::AudioVoice& voice : voices)
            if (voice.Clip && voice.Clip->name().starts_with("footstep_"))
                return voice.Gain;
        return -1.0f;
    }

    FootstepSoundPlayer* steps = nullptr;
    int stepCount = 0;
    // Frames spent waiting in the crouch test; it caps the loops so that a missing step fails the
    // test instead of hanging it.
    int frame = 0;
};

TEST_F(PlayerFootstepsTest, WalkingSoundsStepsAndStandingStillDoesNot) {
    EXPECT_EQ(log.ErrorCount(), 0);
    Tick(120);
    EXPECT_EQ(stepCount, 0);
    inputSystem.QueueKey(Engine::Key::W, true);
    Tick(120);
    // Two seconds at up to 4 m/s with a step every 1.8 m, the first half second speeding up.
    EXPECT_GE(stepCount, 3);
    // Full speed for the whole two seconds would cover 8 m, which holds four strides of 1.8 m, so
    // the bound leaves one to spare.
    EXPECT_LE(stepCount, 5);
    inputSystem.QueueKey(Engine::Key::W, false);
    // Gives the key release time to take effect, so a last step on these frames belongs to the
    // walk and not to standing still.
    Tick(2);
    const int walked = stepCount;
    Tick(120);
    EXPECT_EQ(stepCount, walked);
}

// The speed check proves that the body is moving fast, so the silence shows that velocity alone
// does not drive the steps.
TEST_F(PlayerFootstepsTest, FallingWithoutMovementInputPlaysNoStep) {
    player->transform().SetPosition({0.0f, 20.0f, 0.0f});
    Tick(60);
    EXPECT_GT(glm::length(capsule->velocity()), 5.0f) << "the player falls";
    EXPECT_EQ(stepCount, 0);
}

TEST_F(PlayerFootstepsTest, CrouchedStepsAreQuieterThanStandingOnes) {
    inputSystem.QueueKey(Engine::Key::W, true);
    int seen = stepCount;
    while (stepCount == seen && frame < 600)
        Tick(), ++frame;
    const float standing = StepGain();
    // Also rejects the -1 that StepGain returns when no footstep is sounding.
    EXPECT_GT(standing, 0.0f);

    height->ChangeState();
    // The player keeps walking during this second, so the step count is read again afterwards and
    // the loop waits for a fresh step.
    Tick(60);
    seen = stepCount;
    // The counter carries on from the first loop, so the higher cap leaves at least 600 frames for
    // this wait.
    while (stepCount == seen && frame < 1200)
        Tick(), ++frame;
    // Comparing against the standing gain scaled by the ratio of the two volumes cancels any other
    // factor common to both steps.
    EXPECT_NEAR(StepGain(), standing * height->SitVolume / height->StandVolume, 1e-4f);
}

} // namespace
