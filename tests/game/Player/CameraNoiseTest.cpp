/*
 * Checks how CameraNoise turns the speed of the player's capsule into the amplitude and frequency
 * gains of the view's noise stage. Each frame the gains ease towards speed times gain plus base,
 * by a share of five times the frame time. The tests set starting gains, run frames through Move
 * or a direct tick, and read the stage. The comfort options cut the speed part or silence the
 * stage.
 */
#include "Player/CameraNoise.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "physics/CharacterController.h"
#include "render/NoiseStage.h"
#include "render/VirtualCamera.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

constexpr double NOISE_FRAME = 1.0 / 60.0;

/// A capsule in open space that the test moves by hand, the player's view, and the noise steering it with gains
/// of 0.3 per m/s over a base of 0.2 (amplitude) and 0.1 per m/s over 0.5 (frequency).
class CameraNoiseTest : public ::testing::Test {
protected:
    // The order of these members matters: the world comes first because the objects live in it,
    // and the capsule and the view must exist before AddNoise wires them up.
    TestWorld world;
    Engine::GameObject& player = Engine::GameObject::Create("Player");
    Engine::CharacterController& capsule = player.AddComponent<Engine::CharacterController>();
    Engine::VirtualCamera& view =
        Engine::GameObject::Create("PlayerFollowCamera").AddComponent<Engine::VirtualCamera>();
    Player::CameraNoise& noise = AddNoise();
    Engine::NoiseStage& stage = view.noise();

    // Runs as a member initializer, so it may use only members declared above `noise`. With these
    // values 4 m/s aims at 4 × 0.3 + 0.2 = 1.4 amplitude and 4 × 0.1 + 0.5 = 0.9 frequency.
    Player::CameraNoise& AddNoise() {
        auto& component = player.AddComponent<Player::CameraNoise>();
        component.VirtualCamera = view;
        component.CharacterController = capsule;
        component.Amplitude = 0.3f;
        component.BaseAmplitude = 0.2f;
        component.Frequency = 0.1f;
        component.BaseFrequency = 0.5f;
        return component;
    }

    /// Frames at a steady velocity (metres per second).
    void Move(const glm::vec3& velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The tick comes before the move, so the noise sees the velocity of the previous
            // frame's move; a new velocity shows one frame late.
            world.Tick(NOISE_FRAME);
            capsule.Move(velocity * static_cast<float>(NOISE_FRAME));
        }
    }
};

TEST_F(CameraNoiseTest, StandingStillSettlesAtTheBaseGains) {
    // One gain starts above its base and the other below, so settling is checked from both sides.
    stage.AmplitudeGain = 3.0f;
    stage.FrequencyGain = 0.0f;
    Move({0, 0, 0}, 180);
    EXPECT_NEAR(stage.AmplitudeGain, 0.2f, 1e-4f);
    EXPECT_NEAR(stage.FrequencyGain, 0.5f, 1e-4f);
}

TEST_F(CameraNoiseTest, GainsGrowWithSpeedVerticalIncluded) {
    struct Case {
        const char* what;
        glm::vec3 velocity;
    };
    // Each velocity has a length of 4, the last one because 2.4² + 3.2² = 16, so all share the
    // same targets.
    for (const Case c : {Case{"walking 4 m/s", {4, 0, 0}}, Case{"walking diagonally", {0, 0, 4}},
                         Case{"falling 4 m/s", {0, -4, 0}}, Case{"walking and falling", {0, -2.4f, 3.2f}}}) {
        SCOPED_TRACE(c.what);
        Move(c.velocity, 240);
        EXPECT_NEAR(stage.AmplitudeGain, 4 * 0.3f + 0.2f, 1e-3f);
        EXPECT_NEAR(stage.FrequencyGain, 4 * 0.1f + 0.5f, 1e-3f);
        // Back to the base gains, so the next case has to climb again.
        Move({0, 0, 0}, 240);
    }
}

TEST_F(CameraNoiseTest, EachFrameMovesAShareOfFrameTimeTimesSpeed) {
    stage.AmplitudeGain = 1.0f;
    stage.FrequencyGain = 1.0f;
    Move({0, 0, 0}, 1);
    // 5/60 is a twelfth: the amplitude goes from 1 to about 0.933 and the frequency to about
    // 0.958.
    const float share = static_cast<float>(NOISE_FRAME) * 5.0f;
    EXPECT_NEAR(stage.AmplitudeGain, 1.0f + (0.2f - 1.0f) * share, 1e-6f);
    EXPECT_NEAR(stage.FrequencyGain, 1.0f + (0.5f - 1.0f) * share, 1e-6f);
}

TEST_F(CameraNoiseTest, LongFrameLandsOnTheTargetWithoutOvershoot) {
    stage.AmplitudeGain = 1.0f;
    stage.FrequencyGain = 1.0f;
    // Half a second times 5 is a share of 2.5; unless held at 1, it would carry the amplitude to 1
    // - 0.8 × 2.5 = -1.
    world.Tick(0.5);
    EXPECT_FLOAT_EQ(stage.AmplitudeGain, 0.2f);
    EXPECT_FLOAT_EQ(stage.FrequencyGain, 0.5f);
}

// The player's comfort options: no head bob keeps the gains at rest while moving; no shake leaves the view still.
TEST_F(CameraNoiseTest, ComfortOptionsTakeTheSpeedPartOrTheWholeShakeAway) {
    struct Case {
        const char* what;
        bool shake;
        bool headBob;
        glm::vec3 velocity;
        float amplitude;
        float frequency;
    };
    // Shake off wins over head bob: the third case has head bob on and still expects zero.
    const Case cases[] = {
        {"both on, walking", true, true, {4, 0, 0}, 4 * 0.3f + 0.2f, 4 * 0.1f + 0.5f},
        {"no head bob, walking", true, false, {4, 0, 0}, 0.2f, 0.5f},
        {"no shake, walking", false, true, {4, 0, 0}, 0.0f, 0.0f},
        {"no shake, standing", false, false, {0, 0, 0}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        noise.ShakeOn = c.shake;
        noise.HeadBobOn = c.headBob;
        Move(c.velocity, 240);
        EXPECT_NEAR(stage.AmplitudeGain, c.amplitude, 1e-3f);
        EXPECT_NEAR(stage.FrequencyGain, c.frequency, 1e-3f);
    }
    // Off means off at once, not eased towards nothing.
    noise.ShakeOn = true;
    // HeadBobOn is still false from the last case, so the gains rise to 0.2 and 0.5 here. One
    // eased frame would leave most of that, while the check wants exact zeros.
    Move({4, 0, 0}, 240);
    noise.ShakeOn = false;
    Move({4, 0, 0}, 1);
    EXPECT_EQ(stage.AmplitudeGain, 0.0f);
    EXPECT_EQ(stage.FrequencyGain, 0.0f);
}

} // namespace
