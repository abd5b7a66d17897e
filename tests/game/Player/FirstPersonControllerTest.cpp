/*
 * Plays the first-person controller in a small room as a user would: the tests queue key, pointer
 * and stick events, tick frames, and read the result from the body, the capsule, the controller
 * and the input state. They cover walking, collisions, falling, jumping, looking, pausing,
 * crouching, and saving and loading the position. A queued event takes effect only in a later
 * tick, and a key stays down until its release is queued. The second fixture adds a usable box
 * ahead of the camera to check how use requests are spent.
 */
#include "game/Player/PlayerWorld.h"

#include "Infrastructure/Data/DataExtentions.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "Logic/Interactive/SimpleInteractive.h"
#include "core/Time.h"
#include "input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using Engine::InputSystem;
using Infrastructure::Data::DataExtentions;
using Infrastructure::Data::PlayerProgress;
using Infrastructure::Data::Vector3Data;
using Infrastructure::Data::WorldData;

namespace {

// The capsule keeps this gap to what it touches.
constexpr float CAPSULE_SKIN = 0.08f;
// Together with the skin this sets how far the capsule's centre stops from a wall.
constexpr float RADIUS = 0.4f;

// Each test starts with the room loaded and the player settled, so no leftover fall mixes into
// what it measures.
class FirstPersonControllerTest : public PlayerWorld {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running without a room.
        ASSERT_TRUE(LoadRoom());
        Settle();
    }

    /// Puts the player somewhere as a level load would: with the capsule off while it moves.
    void Teleport(const glm::vec3& feet) {
        capsule->SetEnabled(false);
        player->transform().SetPosition(feet);
        capsule->SetEnabled(true);
    }

    // The key is still down when this returns, so calls can be stacked: holding W and then D walks
    // diagonally.
    void Hold(Engine::Key key, int frames) {
        inputSystem.QueueKey(key, true);
        Tick(frames);
    }
    // Only queues the event; the key comes up in the next tick.
    void Release(Engine::Key key) { inputSystem.QueueKey(key, false); }

    /// Ticks until the controller reports the ground (at most `limit` frames); returns the frames ticked.
    int TickUntilGrounded(int limit = 240) {
        // Counting starts at 1, so a return of 1 means grounded after the first tick. Running out
        // of frames records a failure but lets the test go on with `limit`.
        for (int frame = 1; frame <= limit; ++frame) {
            Tick();
            if (controller->Grounded)
                return frame;
        }
        ADD_FAILURE() << "never grounded";
        return limit;
    }
};

} // namespace

TEST_F(FirstPersonControllerTest, WalksUpToItsSpeedInStepsOfAThousandthThenHoldsIt) {
    inputSystem.QueueKey(Engine::Key::W, true);
    // The speed closes a sixth of the gap to 4 m/s each frame (10 × 1/60), rounded to three decimals.
    float expected = 0.0f;
    // The first frame gives 4/6, rounded to 0.667, and the second about 1.22. The gap falls to 0.1
    // after about 21 frames, so 30 frames cover both the climb and the steady speed.
    for (int frame = 1; frame <= 30; ++frame) {
        Tick();
        // Judged on the speed before this frame's step: once within 0.1 m/s, the next frame jumps
        // straight to 4 instead of creeping closer.
        const bool reached = std::abs(expected - 4.0f) <= 0.1f;
        expected = reached ? 4.0f : std::nearbyint((expected + (4.0f - expected) / 6.0f) * 1000.0f) / 1000.0f;
        ASSERT_NEAR(HorizontalSpeed(), expected, 2e-3f) << "frame " << frame;
    }
    EXPECT_NEAR(HorizontalSpeed(), 4.0f, 1e-3f);
    EXPECT_NEAR(Feet().x, 0.0f, 1e-3f) << "W walks straight ahead (+Z)";
    EXPECT_GT(Feet().z, 1.0f);
}

TEST_F(FirstPersonControllerTest, LettingGoStopsThePlayerWhereItIs) {
    Hold(Engine::Key::W, 60);
    Release(Engine::Key::W);
    Tick();
    EXPECT_EQ(HorizontalSpeed(), 0.0f) << "without a direction there is nothing to glide along";
    const glm::vec3 stopped = Feet();
    // The exact comparison after 30 more frames rules out even a slow drift.
    Tick(30);
    EXPECT_EQ(Feet().x, stopped.x);
    EXPECT_EQ(Feet().z, stopped.z);
    inputSystem.QueueKey(Engine::Key::S, true);
    Tick();
    // 0.667 is the first step up from zero; a remembered walking speed would give more.
    EXPECT_NEAR(HorizontalSpeed(), 0.667f, 2e-3f) << "and it starts again from rest";
}

TEST_F(FirstPersonControllerTest, KeyboardDiagonalWalksAtTheWalkingSpeedNotFaster) {
    // Queued without a tick, so W and D arrive together in the first frame of the Hold below.
    inputSystem.QueueKey(Engine::Key::W, true);
    Hold(Engine::Key::D, 90);
    // Two keys would add up to (1, 1), 1.414 long; the input has to be brought back to length 1.
    EXPECT_NEAR(glm::length(input->move), 1.0f, 1e-5f);
    EXPECT_NEAR(HorizontalSpeed(), 4.0f, 1e-2f);
    EXPECT_NEAR(Feet().x, Feet().z, 1e-2f) << "half right, half ahead";
}

TEST_F(FirstPersonControllerTest, WalksFacingWhereTheBodyIsTurned) {
    player->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    Hold(Engine::Key::W, 60);
    EXPECT_GT(Feet().x, 2.0f) << "facing +X after a quarter turn to the right";
    EXPECT_NEAR(Feet().z, 0.0f, 1e-2f);
}

TEST_F(FirstPersonControllerTest, StopsAtAWallAndSlidesAlongIt) {
    Box("Wall", {0, 0, 3}, {20, 3, 1}); // its face at z = 2.5
    Hold(Engine::Key::W, 90);
    // 2.5 - 0.4 - 0.08 = 2.02, the place of the capsule's centre when its skin meets the wall.
    const float stop = 2.5f - RADIUS - CAPSULE_SKIN;
    EXPECT_NEAR(Feet().z, stop, 0.02f);
    Hold(Engine::Key::D, 60); // W still held: pushing diagonally into the wall
    EXPECT_NEAR(Feet().z, stop, 0.02f);
    EXPECT_GT(Feet().x, 1.0f) << "the sideways part of the move carries on along the wall";
}

TEST_F(FirstPersonControllerTest, ClimbsALowStepAndIsStoppedByAHighOne) {
    struct Case {
        float stepHeight;
        bool climbed;
    };
    // The highest step the capsule can climb lies between these two heights.
    const Case cases[] = {{0.25f, true}, {0.5f, false}};
    float x = -4.0f;
    for (const Case& c : cases) {
        // The step reaches from z = 2 to z = 6. Ninety frames at up to 4 m/s cover less than 6 m,
        // so a player who climbs it is still on top when the key is released.
        Box("Step", {x, 0, 4}, {3, c.stepHeight, 4}); // its face at z = 2
        Teleport({x, 0, 0});
        Tick(10);
        Hold(Engine::Key::W, 90);
        Release(Engine::Key::W);
        Tick(30);
        if (c.climbed) {
            EXPECT_NEAR(Feet().y, c.stepHeight, 0.1f) << c.stepHeight << " m step";
            EXPECT_GT(Feet().z, 2.5f) << c.stepHeight << " m step";
        } else {
            EXPECT_LT(Feet().y, 0.1f) << c.stepHeight << " m step";
            // The centre has to stay at least a radius before the face at z = 2, that is below
            // 1.6.
            EXPECT_LT(Feet().z, 2.0f - RADIUS) << c.stepHeight << " m step";
        }
        // The steps are 3 m wide and 8 m apart, at x = -4 and x = 4, so the first one is not in
        // the way of the second run.
        x += 8.0f;
    }
}

TEST_F(FirstPersonControllerTest, FallsUnderGravityAndIsGroundedAgainOnTheFloor) {
    Teleport({0, 4, 0});
    Tick();
    EXPECT_FALSE(controller->Grounded);
    Tick(9);
    // Taking the difference of two readings removes whatever downward speed the player had when
    // the fall began.
    const float early = capsule->velocity().y;
    // After 30 frames, half a second, gravity has pulled the player down about 2 m of the 4, so it
    // is still in the air for both readings.
    Tick(20);
    EXPECT_NEAR(capsule->velocity().y - early, -15.0f * 20.0f / 60.0f, 0.02f) << "20 frames of -15 m/s²";
    EXPECT_FALSE(controller->Grounded);
    Tick(60);
    EXPECT_TRUE(controller->Grounded);
    EXPECT_NEAR(Feet().y, 0.0f, CAPSULE_SKIN + 0.01f);
}

TEST_F(FirstPersonControllerTest, AJumpStartsAtSixMetresPerSecondAndComesBackDown) {
    Hold(Engine::Key::Space, 1);
    // 6 m/s, less this frame's gravity.
    EXPECT_NEAR(capsule->velocity().y, 6.0f - 15.0f / 60.0f, 1e-3f);
    Release(Engine::Key::Space);
    Tick(10);
    EXPECT_FALSE(controller->Grounded);
    EXPECT_FALSE(input->jump) << "cleared once airborne";
    float apex = 0.0f;
    // The top comes about 0.4 s, or 24 frames, after take-off, so it still lies ahead after the 11
    // frames already run. The whole flight takes about 0.8 s, well inside these 120 frames.
    for (int frame = 0; frame < 120; ++frame) {
        Tick();
        apex = std::max(apex, Feet().y);
    }
    EXPECT_NEAR(apex, 1.2f, 0.1f) << "the jump height";
    EXPECT_TRUE(controller->Grounded);
    EXPECT_NEAR(Feet().y, 0.0f, CAPSULE_SKIN + 0.01f);
}

TEST_F(FirstPersonControllerTest, AJumpAskedForInTheAirIsDropped) {
    Teleport({0, 3, 0});
    Tick(5);
    // The press below only means something in mid-air, so the test stops here if the player has
    // already landed.
    ASSERT_FALSE(controller->Grounded);
    Hold(Engine::Key::Space, 1); // held on through the landing
    TickUntilGrounded();
    Tick(60);
    EXPECT_LE(capsule->velocity().y, 0.0f);
    EXPECT_NEAR(Feet().y, 0.0f, CAPSULE_SKIN + 0.01f) << "no jump after the landing";
}

TEST_F(FirstPersonControllerTest, AJumpAskedForJustAfterLandingWaitsForTheJumpTimeout) {
    Teleport({0, 2, 0});
    TickUntilGrounded();
    Hold(Engine::Key::Space, 1);
    // Starts at 1 because Hold has already ticked one frame. Space stays down while the loop waits
    // for an upward speed, and the bound of 30 ends the wait if no jump comes.
    int framesAfterLanding = 1;
    while (capsule->velocity().y <= 0.0f && framesAfterLanding < 30) {
        Tick();
        ++framesAfterLanding;
    }
    // 0.1 s of ground time at 60 frames per second, counted from the landing.
    EXPECT_GE(framesAfterLanding, 7);
    // 0.1 s is six frames; the window of 7 to 8 allows for the frame that starts the jump and for
    // rounding in the summed frame times.
    EXPECT_LE(framesAfterLanding, 8);
    EXPECT_NEAR(capsule->velocity().y, 6.0f - 15.0f / 60.0f, 1e-3f);
}

TEST_F(FirstPersonControllerTest, PitchStaysWithinTheClampsAndPointerUpLooksUp) {
    // 100 pixels × 0.05 = 5 degrees; a negative pitch looks up.
    inputSystem.QueuePointerDelta({0.0f, 100.0f}); // 5 degrees, vertical axis inverted
    Tick();
    EXPECT_NEAR(Pitch(), -5.0f, 1e-3f);
    EXPECT_GT(cameraRoot->forward().y, 0.0f) << "moving the pointer up looks up";

    // Worth 5000 degrees, far past the limit, so the pitch must stop at -90.
    inputSystem.QueuePointerDelta({0.0f, 100000.0f});
    Tick();
    EXPECT_NEAR(Pitch(), -90.0f, 1e-2f);
    // One degree back down. Had the stored pitch run on past -90, this small move would not show
    // in the view.
    inputSystem.QueuePointerDelta({0.0f, -20.0f});
    Tick();
    EXPECT_NEAR(Pitch(), -89.0f, 1e-2f) << "the clamp holds the stored pitch, not only the view";

    inputSystem.QueuePointerDelta({0.0f, -100000.0f});
    Tick();
    EXPECT_NEAR(Pitch(), 90.0f, 1e-2f);
    EXPECT_NEAR(Yaw(), 0.0f, 1e-3f) << "pitch alone does not turn the body";
}

TEST_F(FirstPersonControllerTest, PointerLookTurnsPerFrameAndStickLookPerSecond) {
    struct Case {
        const char* device;
        double frameSeconds;
    };
    // The slow frames are three times as long as the fast ones. The mouse must turn the same angle
    // per frame in both, the stick three times as far.
    const Case cases[] = {
        {"mouse", 1.0 / 60.0}, {"mouse", 1.0 / 20.0}, {"gamepad", 1.0 / 60.0}, {"gamepad", 1.0 / 20.0}};
    for (const Case& c : cases) {
        const bool mouse = std::string(c.device) == "mouse";
        // A stick keeps its position until it is moved, so one event serves all three frames; a
        // pointer delta is a single movement and is queued anew for each frame.
        if (!mouse)
            inputSystem.QueueGamepadStick(Engine::GamepadStick::Right, {0.6f, 0.0f});
        for (int frame = 0; frame < 3; ++frame) {
            if (mouse)
                inputSystem.QueuePointerDelta({200.0f, 0.0f});
            const float before = Yaw();
            Tick(1, c.frameSeconds);
            ASSERT_EQ(playerInput->currentControlScheme(), mouse ? "KeyboardMouse" : "Gamepad");
            // The look value is the turn itself for the mouse, but degrees per second for the
            // stick.
            const float expected = mouse ? input->look.x : input->look.x * static_cast<float>(c.frameSeconds);
            EXPECT_NEAR(Signed(Yaw() - before), expected, 1e-2f) << c.device << " at " << c.frameSeconds << " s";
        }
        if (mouse) {
            EXPECT_NEAR(input->look.x, 10.0f, 1e-4f) << "200 pixels scaled by 0.05";
        }
        // Centres the stick and runs a frame, so the next case does not start with a leftover
        // turn.
        inputSystem.QueueGamepadStick(Engine::GamepadStick::Right, {0.0f, 0.0f});
        Tick();
    }
}

TEST_F(FirstPersonControllerTest, ALookBelowTheThresholdTurnsNeitherAxis) {
    // About 0.0949, whose square of 0.009 lies just under the 0.01 that belongs to 0.1, the value
    // accepted at the end.
    const float justBelow = std::sqrt(0.009f);
    // Goes straight to the input component, past the device scaling, so the controller gets
    // exactly this value.
    input->LookInput({justBelow, 0.0f});
    Tick();
    input->LookInput({0.0f, justBelow});
    Tick();
    EXPECT_EQ(Yaw(), 0.0f);
    EXPECT_EQ(Pitch(), 0.0f);
    input->LookInput({0.1f, 0.0f});
    Tick();
    EXPECT_NEAR(Yaw(), 0.1f, 1e-4f);
}

TEST_F(FirstPersonControllerTest, APausedGameHoldsThePlayerAndWalkingResumesAfterwards) {
    Hold(Engine::Key::W, 30);
    Engine::Time::SetTimeScale(0.0f);
    // One frame passes under the zero time scale before the position is noted, so the comparison
    // covers paused frames only.
    Tick();
    const glm::vec3 paused = Feet();
    Tick(30);
    EXPECT_EQ(Feet(), paused);
    Engine::Time::SetTimeScale(1.0f);
    Tick(30);
    // A paused frame lasts zero seconds; a speed worked out by dividing by that could leave a
    // position that is not a number, for good.
    EXPECT_TRUE(std::isfinite(Feet().z));
    // W was never released. Thirty frames cover about 1.6 m even from a standstill, so more than 1
    // m is due.
    EXPECT_GT(Feet().z, paused.z + 1.0f);
}

TEST_F(FirstPersonControllerTest, SavingWritesTheLevelAndPositionIntoTheFirstEntryOfTheLevel) {
    PlayerProgress progress;
    // Room_1 comes first to show that the level is matched by its full name, and Room appears
    // twice to show which entry is written.
    progress.GameProgress.PositionOnLevels = {WorldData("Room_1", Vector3Data(1, 1, 1)),
                                              WorldData("Room", Vector3Data(9, 9, 9)),
                                              WorldData("Room", Vector3Data(8, 8, 8))};
    Teleport({2.5f, 0.0f, -1.5f});
    controller->SaveProgress(progress);
    Teleport({4.0f, 0.0f, 6.0f});
    controller->SaveProgress(progress);

    EXPECT_EQ(progress.GameProgress.CurrentScene, "Room");
    const auto& levels = progress.GameProgress.PositionOnLevels;
    ASSERT_EQ(levels.size(), 3u) << "saving again in the level updates its entry";
    EXPECT_EQ(levels[0].Position.value().X, 1.0f);
    EXPECT_EQ(levels[1].Position.value().X, 4.0f);
    EXPECT_EQ(levels[1].Position.value().Z, 6.0f);
    EXPECT_EQ(levels[2].Position.value().X, 8.0f) << "a duplicate entry is left alone";

    PlayerProgress fresh;
    // Emptied so that the save has no entry to update and must add one.
    fresh.GameProgress.PositionOnLevels.clear();
    controller->SaveProgress(fresh);
    ASSERT_EQ(fresh.GameProgress.PositionOnLevels.size(), 1u);
    EXPECT_EQ(fresh.GameProgress.PositionOnLevels[0].LevelName, "Room");
    EXPECT_EQ(fresh.GameProgress.PositionOnLevels[0].Position.value().Z, 6.0f);
}

TEST_F(FirstPersonControllerTest, AFirstVisitStartsAtTheMarkerAndALaterOneAtTheSavedPlaceFacingAsBefore) {
    PlayerProgress progress;
    progress.SettingsProgress.Sencitivity = 3.5f;
    // This progress has no position for the level yet, so the marker decides both place and
    // facing.
    controller->LoadProgress(progress);
    EXPECT_NEAR(Feet().x, 3.0f, 1e-4f);
    EXPECT_NEAR(Feet().z, -2.0f, 1e-4f);
    EXPECT_NEAR(Yaw(), 90.0f, 1e-3f) << "facing the marker's direction";
    EXPECT_EQ(controller->RotationSpeed, 3.5f);
    // A few frames show that the capsule does not pull the player back to where it stood before
    // the load.
    Tick(10);
    EXPECT_NEAR(Feet().x, 3.0f, 1e-4f) << "the capsule stays where it was put";

    Teleport({-5.0f, 0.0f, 7.0f});
    controller->SaveProgress(progress);
    // Turned after the save: the load below must bring back the position but leave this facing
    // alone.
    player->transform().SetEulerAngles({0.0f, -45.0f, 0.0f});
    Teleport({0.0f, 0.0f, 0.0f});
    controller->LoadProgress(progress);
    EXPECT_NEAR(Feet().x, -5.0f, 1e-4f);
    EXPECT_NEAR(Feet().z, 7.0f, 1e-4f);
    EXPECT_NEAR(Yaw(), -45.0f, 1e-3f) << "the stored position keeps the current facing";
    Tick(10);
    EXPECT_NEAR(Feet().z, 7.0f, 1e-4f);
}

// A stored entry for the level that holds no position is no place to stand: the player starts at the marker.
TEST_F(FirstPersonControllerTest, ALevelEntryWithoutAPositionStartsAtTheMarker) {
    const Engine::Transform& marker = world.FindWithTag("InitialPoint")->transform();
    // The position is left out in the first text and null in the second; both must read as no
    // position.
    for (const char* text : {R"({"GameProgress":{"PositionOnLevels":[{"LevelName":"Room"}]}})",
                             R"({"GameProgress":{"PositionOnLevels":[{"LevelName":"Room","Position":null}]}})"}) {
        SCOPED_TRACE(text);
        std::unique_ptr<PlayerProgress> progress = DataExtentions::ToDeserialized<PlayerProgress>(text);
        ASSERT_NE(progress, nullptr);
        // Away from the marker, so ending up there proves that the load moved the player.
        Teleport({-6.0f, 0.0f, 5.0f});
        controller->LoadProgress(*progress);
        EXPECT_NEAR(Feet().x, marker.position().x, 1e-4f);
        EXPECT_NEAR(Feet().z, marker.position().z, 1e-4f);
        EXPECT_NEAR(Yaw(), Signed(marker.eulerAngles().y), 1e-3f);
    }
}

TEST_F(FirstPersonControllerTest, ALevelWithoutAStartMarkerLeavesThePlayerWhereItIsWithAnError) {
    // Removed at once and not at the end of a frame, because the load follows without a tick.
    world.DestroyImmediate(*world.FindWithTag("InitialPoint"));
    Teleport({1.0f, 0.0f, 1.0f});
    PlayerProgress progress;
    controller->LoadProgress(progress);
    EXPECT_TRUE(log.HasError("InitialPoint"));
    EXPECT_NEAR(Feet().x, 1.0f, 1e-4f);
    Tick(5);
    // Placing the player needs the capsule off, and the way out without a marker must not leave it
    // so.
    EXPECT_TRUE(capsule->enabled()) << "the capsule is back on";
}

TEST_F(FirstPersonControllerTest, TheCrouchKeyTogglesPostureAndTheWalkingSpeedFollows) {
    Hold(Engine::Key::C, 1);
    Release(Engine::Key::C);
    EXPECT_TRUE(height->isSit());
    EXPECT_FALSE(input->sitOrStand) << "one press, one toggle";
    EXPECT_EQ(controller->MoveSpeed, 2.0f);
    // W stays down through the second crouch press, so the speed rises from 2 to 4 in mid-walk
    // when the player stands up.
    Hold(Engine::Key::W, 90);
    EXPECT_NEAR(HorizontalSpeed(), 2.0f, 1e-3f);

    Hold(Engine::Key::C, 1);
    Release(Engine::Key::C);
    EXPECT_FALSE(height->isSit());
    Tick(60);
    EXPECT_NEAR(HorizontalSpeed(), 4.0f, 1e-3f);
}

namespace {

/// A usable box on the "Interactive" layer 2 m ahead of the camera; counts its uses.
class FirstPersonControllerUseTest : public FirstPersonControllerTest {
protected:
    void SetUp() override {
        // The room and the player must exist before the box is placed in front of them.
        FirstPersonControllerTest::SetUp();
        Engine::BoxCollider& box = Box("Switch", {0.0f, 1.3f, 2.0f}, {1.0f, 1.0f, 1.0f});
        box.gameObject().SetLayer(Engine::LayerMask::NameToLayer("Interactive"));
        box.gameObject().AddComponent<Logic::Interactive::SimpleInteractive>().OnSelect.AddListener([this] { ++uses; });
        // One frame for the aiming ray to find the new box before a test presses use.
        Tick();
    }

    // `button` queues the given key or button as down or up. A frame follows each, so the release
    // is handled before the next press and two calls count as two presses.
    void Press(const std::function<void(bool)>& button) {
        button(true);
        Tick();
        button(false);
        Tick();
    }
    // The tick between the turns matters: the ray must miss the box for a frame, which makes a
    // spent object usable again.
    void LookAwayAndBack() {
        player->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
        Tick();
        player->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
        Tick();
    }

    int uses = 0;
};

} // namespace

TEST_F(FirstPersonControllerUseTest, UseWorksOnceOnTheAimedObjectUntilTheAimComesBack) {
    const auto f = [this](bool down) { inputSystem.QueueKey(Engine::Key::F, down); };
    Press(f);
    EXPECT_EQ(uses, 1);
    EXPECT_FALSE(input->use);
    // The aim has not moved since the first use, so this press must do nothing.
    Press(f);
    EXPECT_EQ(uses, 1) << "spent until the aim leaves and comes back";
    LookAwayAndBack();
    Press(f);
    EXPECT_EQ(uses, 2);

    player->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    // Pressed with the back to the box: the request has to be dropped in that frame, or it would
    // fire when the aim returns.
    Press(f);
    EXPECT_EQ(uses, 2);
    EXPECT_FALSE(input->use) << "a use with nothing aimed at is consumed";
    player->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    Tick();
    EXPECT_EQ(uses, 2) << "and not kept for later";
}

TEST_F(FirstPersonControllerUseTest, TheGamepadNorthButtonUsesUnderEveryScheme) {
    // Otherwise the gamepad press could itself switch the scheme away from the one being checked.
    playerInput->SetNeverAutoSwitchControlSchemes(true);
    const auto north = [this](bool down) { inputSystem.QueueGamepadButton(Engine::GamepadButton::North, down); };
    int expected = 0;
    for (const char* scheme : {"KeyboardMouse", "Gamepad", "Xbox Controller", "PS4 Controller", "Mobile"}) {
        ASSERT_TRUE(playerInput->SwitchCurrentControlScheme(scheme));
        // The use in the previous round spent the box, so the aim has to leave and return before
        // each press.
        LookAwayAndBack();
        Press(north);
        EXPECT_EQ(uses, ++expected) << scheme;
    }
}
