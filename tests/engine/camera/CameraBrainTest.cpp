/*
 * Drives a brain-controlled camera between virtual views and checks what it shows after a known
 * number of fixed frames. The tests change a view's priority, state, target or noise, tick the
 * world, and read the result back from the real camera's position, yaw and field of view. Changes
 * therefore reach the camera only through a tick, and blend progress is a matter of counting
 * frames. A second fixture steps the noise by itself, without a world, and a third loads the same
 * rig from JSON text to check that settings arrive in the components.
 */
#include "render/CameraBrain.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/EngineTypes.h"
#include "data/JsonDocument.h"
#include "data/SceneFiles.h"
#include "data/TypeRegistry.h"
#include "render/Camera.h"
#include "render/NoiseStage.h"
#include "render/RenderTypes.h"
#include "render/VirtualCamera.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Engine::CameraBrain;
using Engine::NoiseStage;
using Engine::VirtualCamera;

// Sixty of these make one second, so with a blend of 1 s a frame count divided by 60 is the share
// of the blend time gone by.
constexpr double BRAIN_FRAME = 1.0 / 60.0;

/// The real camera with its brain, and two views: "Near" at the origin looking ahead with 60°, "Far" 10 m to the
/// right, turned 90° and with 80°. Near has the higher priority until a test says otherwise.
class CameraBrainTest : public ::testing::Test {
protected:
    // Must stay the first member: the initialisers below create objects through static calls that
    // take no world, so one has to exist already.
    TestWorld world;
    Engine::GameObject& cameraObject = Engine::GameObject::Create("MainCamera");
    Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
    CameraBrain& brain = cameraObject.AddComponent<CameraBrain>();
    // Both views are made by View() during member initialisation, after the world. The references
    // point at components the world owns and dangle once a test destroys the object behind them.
    VirtualCamera& nearView = View("Near", {0, 0, 0}, 0.0f, 60.0f, 20);
    VirtualCamera& farView = View("Far", {10, 0, 0}, 90.0f, 80.0f, 10);

    // Static because it runs while the fixture is still being built and needs none of its members.
    // Yaw and field of view are in degrees.
    static VirtualCamera& View(const std::string& name, glm::vec3 position, float yaw, float fov, int priority) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles({0, yaw, 0});
        auto& view = object.AddComponent<VirtualCamera>();
        view.SetFieldOfView(fov);
        view.SetPriority(priority);
        return view;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Tick(BRAIN_FRAME);
    }

    glm::vec3 CameraPosition() const { return camera.transform().position(); }
    float CameraYaw() const { return camera.transform().eulerAngles().y; }
};

TEST_F(CameraBrainTest, FirstViewIsShownAtOnceWithoutABlend) {
    // An arbitrary place away from both views, so a blend that started from the camera's old pose
    // would show up in the position check.
    camera.transform().SetPosition({-50, 3, 7});
    Frames(1);
    EXPECT_EQ(brain.liveCamera(), &nearView);
    EXPECT_FALSE(brain.isBlending());
    EXPECT_NEAR(glm::length(CameraPosition()), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 60.0f);
}

TEST_F(CameraBrainTest, HighestPriorityActiveViewIsLive) {
    // A blend time of zero makes each switch a cut, so a single frame is enough to see the new
    // view in full.
    brain.SetDefaultBlend(0.0f);
    Frames(1);
    EXPECT_EQ(brain.liveCamera(), &nearView);

    farView.SetPriority(30);
    Frames(1);
    EXPECT_EQ(brain.liveCamera(), &farView);
    EXPECT_NEAR(CameraPosition().x, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 80.0f);

    // A switched-off view gives way to the best one left, whatever its priority.
    farView.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(brain.liveCamera(), &nearView);
    farView.SetEnabled(true);
    // Here the object is switched off rather than the component. Far still has priority 30 against
    // 20 and would win anyway, so this step shows that losing the former live view and enabling
    // Far again work together.
    nearView.gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(brain.liveCamera(), &farView);
}

TEST_F(CameraBrainTest, EqualPriorityKeepsTheViewAlreadyShown) {
    Frames(1);
    // Both are now at 20. A tie must not count as a reason to switch, or the picture would start
    // blending with no view having been raised above the other.
    farView.SetPriority(nearView.priority());
    Frames(5);
    EXPECT_EQ(brain.liveCamera(), &nearView);
    EXPECT_FALSE(brain.isBlending());
}

TEST_F(CameraBrainTest, DestroyedLiveViewFallsBackWithoutFault) {
    brain.SetDefaultBlend(0.0f);
    Frames(1);
    Engine::World::Current().Destroy(&nearView.gameObject());
    // Destruction is carried out at the end of a frame, so the first tick may still show the old
    // view and the second has to do without it.
    Frames(2);
    EXPECT_EQ(brain.liveCamera(), &farView);
    EXPECT_NEAR(CameraPosition().x, 10.0f, 1e-4f);
}

TEST_F(CameraBrainTest, SwitchEasesInAndOutOverTheDefaultBlend) {
    brain.SetDefaultBlend(1.0f);
    Frames(1);
    farView.SetPriority(30);

    // Elapsed seconds of the blend against the eased share of the way: slow at both ends, half at the middle.
    struct Case {
        // Counted from the start of the blend, not from the previous case.
        int frames;
        float share;
    };
    int done = 0;
    // The shares follow 3t² - 2t³. For 15 of 60 frames t is 0.25, giving 0.1875 - 0.03125 =
    // 0.15625; for 45 frames t is 0.75, giving 1.6875 - 0.84375 = 0.84375.
    for (const Case c : {Case{15, 0.15625f}, Case{30, 0.5f}, Case{45, 0.84375f}}) {
        // Runs only the frames still missing, so the three cases sample one continuous blend: 15
        // frames, then 15 more, then 15 more.
        Frames(c.frames - done);
        done = c.frames;
        SCOPED_TRACE(c.frames);
        EXPECT_TRUE(brain.isBlending());
        // Position, field of view and yaw must share one eased value. At 15 frames that is x =
        // 1.5625 m, 63.125° of view and a yaw of about 14.06°.
        EXPECT_NEAR(CameraPosition().x, 10.0f * c.share, 2e-3f);
        EXPECT_NEAR(camera.fieldOfView(), 60.0f + 20.0f * c.share, 2e-3f);
        EXPECT_NEAR(CameraYaw(), 90.0f * c.share, 0.05f);
    }
    // The last 15 frames bring the blend to exactly its full second, where it has to report itself
    // finished and rest on Far's own values.
    Frames(60 - done);
    EXPECT_FALSE(brain.isBlending());
    EXPECT_NEAR(CameraPosition().x, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 80.0f);
    EXPECT_NEAR(CameraYaw(), 90.0f, 1e-3f);
}

TEST_F(CameraBrainTest, BlendFollowsAMovingTargetView) {
    brain.SetDefaultBlend(1.0f);
    Frames(1);
    farView.SetPriority(30);
    Frames(30);
    // Moved when the blend is half done. Ending at 20 and not at 10 requires the target's pose to
    // be read anew during the blend instead of being stored at its start.
    farView.transform().SetPosition({20, 0, 0});
    Frames(30);
    EXPECT_NEAR(CameraPosition().x, 20.0f, 1e-3f);
}

TEST_F(CameraBrainTest, SwitchBackMidBlendStartsFromTheViewOnScreen) {
    brain.SetDefaultBlend(1.0f);
    Frames(1);
    farView.SetPriority(30);
    Frames(30);
    const float halfway = CameraPosition().x;
    // Drops Far below Near's 20, which turns the live view round while the first blend is only
    // half way, at x = 5.
    farView.SetPriority(0);
    // One frame into an eased second covers about 0.0008 of the way, some 4 mm of 5 m, so the
    // tolerance of 0.05 leaves room for the movement but not for a jump.
    Frames(1);
    // No jump back to the near view: the new blend begins where the picture was.
    EXPECT_NEAR(CameraPosition().x, halfway, 0.05f);
    Frames(60);
    EXPECT_NEAR(CameraPosition().x, 0.0f, 1e-4f);
}

TEST_F(CameraBrainTest, PausedGameHoldsTheBlend) {
    brain.SetDefaultBlend(1.0f);
    Frames(1);
    farView.SetPriority(30);
    Frames(30);
    const float halfway = CameraPosition().x;
    Engine::Time::SetTimeScale(0.0f);
    // Two seconds of real frames, far more than the half second the blend has left, so a blend
    // running on unscaled time would have finished.
    Frames(120);
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(CameraPosition().x, halfway, 1e-4f);
    EXPECT_TRUE(brain.isBlending());
}

TEST_F(CameraBrainTest, BrainWithoutCameraWarnsOnceAndLeavesViewsAlone) {
    LogCapture log;
    // A second brain, on an object without a camera. The fixture's own brain has one and goes on
    // working in the same world.
    Engine::GameObject& stray = Engine::GameObject::Create("Stray");
    stray.AddComponent<CameraBrain>();
    Frames(3);
    EXPECT_TRUE(log.HasWarning("has no Camera beside it"));
    // Counts everything logged during the three frames, so a warning repeated per frame would give
    // three messages.
    EXPECT_EQ(log.Messages().size(), 1u);
}

/// A view with a shake profile on every axis.
class NoiseStageTest : public ::testing::Test {
protected:
    NoiseStage noise;

    void SetUp() override {
        // The order is position amplitude, position frequency, rotation amplitude, rotation
        // frequency, each with one value per axis. The largest position amplitude, 0.3, is what
        // the limits in the tests below are worked out from.
        noise.SetProfile({{0.1f, 0.2f, 0.3f}, {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}, {1.5f, 2.5f, 3.5f}});
    }

    /// The largest offset met over `seconds` in 60 steps per second, and the largest change from one step to
    /// the next.
    std::pair<float, float> Sweep(float seconds) {
        float largest = 0.0f;
        float largestStep = 0.0f;
        // Starts from the present offset rather than zero, so the first step is measured like the
        // others even when the noise has already been advanced.
        glm::vec3 previous = noise.positionOffset();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            noise.Advance(1.0f / 60.0f);
            const glm::vec3 offset = noise.positionOffset();
            // The size is taken per axis because each axis has its own amplitude; the step below
            // is the length of the whole move.
            largest = std::max({largest, std::abs(offset.x), std::abs(offset.y), std::abs(offset.z)});
            largestStep = std::max(largestStep, glm::length(offset - previous));
            previous = offset;
        }
        return {largest, largestStep};
    }
};

TEST_F(NoiseStageTest, ShakesSmoothlyWithinTheAmplitudeTimesGain) {
    noise.AmplitudeGain = 2.0f;
    const auto [largest, largestStep] = Sweep(20.0f);
    EXPECT_GT(largest, 0.1f) << "the shake is barely there";
    // 0.3 on the strongest axis times a gain of 2 gives 0.6, with a little slack for rounding.
    EXPECT_LE(largest, 0.6f + 1e-5f) << "beyond the largest amplitude times the gain";
    EXPECT_LT(largestStep, 0.1f) << "the shake jumps";
}

TEST_F(NoiseStageTest, GainsOfZeroHoldTheCameraStill) {
    // Moves away from the starting phase first, so that the zero offsets below come from the gain
    // and not from where the noise begins. The gain takes effect on reading, without another
    // Advance.
    noise.Advance(0.37f);
    noise.AmplitudeGain = 0.0f;
    EXPECT_EQ(noise.positionOffset(), glm::vec3(0.0f));
    EXPECT_EQ(noise.rotationOffset(), glm::vec3(0.0f));

    noise.AmplitudeGain = 1.0f;
    // With the amplitude back at 1 a rotation may be present, but a frequency gain of zero must
    // keep it frozen however much time is passed in.
    noise.FrequencyGain = 0.0f;
    const glm::vec3 held = noise.rotationOffset();
    noise.Advance(5.0f);
    EXPECT_EQ(noise.rotationOffset(), held);
}

TEST_F(NoiseStageTest, FrequencyGainSetsThePace) {
    // Twice the gain covers in one second the noise that the plain gain covers in two.
    NoiseStage fast = noise;
    // The copy begins at the same phase as the original, which is what makes the two comparable: 1
    // s at gain 2 against 1 s + 1 s at gain 1.
    fast.FrequencyGain = 2.0f;
    fast.Advance(1.0f);
    noise.Advance(1.0f);
    noise.Advance(1.0f);
    EXPECT_NEAR(glm::length(fast.positionOffset() - noise.positionOffset()), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(fast.rotationOffset() - noise.rotationOffset()), 0.0f, 1e-4f);
}

TEST_F(NoiseStageTest, LongSessionsStayContinuous) {
    // Every position axis is a tenth of a second short of where its phase wraps round.
    noise.Advance(4095.9f);
    // The wrap falls about six steps into this sweep, so the step from just before it to just
    // after it is among those measured.
    const auto [largest, largestStep] = Sweep(10.0f);
    EXPECT_LE(largest, 0.3f + 1e-5f);
    EXPECT_LT(largestStep, 0.05f) << "the shake jumps where the phase wraps";
}

TEST_F(CameraBrainTest, LiveViewsNoiseShakesTheCamera) {
    // Noise on yaw alone, up to 4° either way, so any movement of the camera's position would be a
    // fault in the mixing.
    nearView.noise().SetProfile({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 4.0f, 0.0f}, {0.0f, 1.3f, 0.0f}});
    Frames(1);
    float largest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        // Folds the angle into -180 to 180. A small turn to the left may be read back as 358°,
        // which has to count as 2° and not as 358°.
        const float yaw = std::remainder(CameraYaw(), 360.0f);
        largest = std::max(largest, std::abs(yaw));
        EXPECT_LE(std::abs(yaw), 4.0f + 1e-3f);
    }
    EXPECT_GT(largest, 0.5f);
    EXPECT_NEAR(glm::length(CameraPosition()), 0.0f, 1e-5f) << "only rotation noise was asked for";
    // The view's own transform never moves: the shake is applied on the way to the camera.
    EXPECT_NEAR(nearView.transform().eulerAngles().y, 0.0f, 1e-5f);
}

TEST_F(CameraBrainTest, LookAtTurnsTheViewToItsTarget) {
    Engine::GameObject& target = Engine::GameObject::Create("Target");
    // Equal distances along X and Z as seen from the origin put the target at a yaw of 45°.
    target.transform().SetPosition({5, 0, 5});
    nearView.SetLookAt(&target.transform());
    Frames(1);
    EXPECT_NEAR(CameraYaw(), 45.0f, 1e-3f);
    Engine::World::Current().Destroy(&target);
    // The target goes at the end of the first frame; in the second the view finds it gone, drops
    // its reference and returns to its own yaw of 0.
    Frames(2);
    EXPECT_EQ(nearView.lookAt(), nullptr);
    EXPECT_NEAR(CameraYaw(), 0.0f, 1e-3f);
}

/// The rig as a designer writes it in a scene file.
class CameraRigData : public ::testing::Test {
protected:
    TestWorld world;

    // Builds a scene from JSON text the way the engine does: registers the component types,
    // parses, hands the world a builder and loads at once. Text that does not parse fails the test
    // with the parser's message and returns false.
    bool Load(const std::string& text) {
        Engine::RegisterEngineTypes(Engine::TypeRegistry::Instance());
        Engine::RegisterRenderTypes(Engine::TypeRegistry::Instance());
        std::string error;
        auto document = Engine::JsonDocument::Parse(text, "scenes/Rig.json", error);
        EXPECT_TRUE(document) << error;
        if (!document)
            return false;
        // The document is captured by value because the builder outlives this function's locals.
        world.SetSceneBuilder([document](Engine::Scene& scene) { return Engine::SceneFiles::Build(scene, *document); });
        return world.LoadSceneNow("Rig");
    }
};

TEST_F(CameraRigData, ReadsBrainAndViewWithItsNoise) {
    ASSERT_TRUE(Load(R"({"objects": [
      {"id": "camera", "name": "MainCamera", "tag": "MainCamera",
       "components": [{"type": "Camera"}, {"type": "CameraBrain", "defaultBlend": 0.75}]},
      {"id": "view", "name": "View", "components": [{"type": "VirtualCamera", "priority": 3, "fieldOfView": 55,
        "noise": {"amplitudeGain": 0.5, "frequencyGain": 2, "positionAmplitude": [0, 0.02, 0],
                  "positionFrequency": [0, 1.5, 0], "rotationAmplitude": [0.4, 0.2, 0.1],
                  "rotationFrequency": [0.8, 0.6, 0.3]}}]}
    ]})"));
    auto* brain = world.FindObjectOfType<CameraBrain>();
    auto* view = world.FindObjectOfType<VirtualCamera>();
    // Stops the test here if either is missing, since the checks below dereference both pointers.
    ASSERT_TRUE(brain && view);
    EXPECT_FLOAT_EQ(brain->defaultBlend(), 0.75f);
    EXPECT_EQ(view->priority(), 3);
    EXPECT_FLOAT_EQ(view->fieldOfView(), 55.0f);
    EXPECT_FLOAT_EQ(view->noise().AmplitudeGain, 0.5f);
    EXPECT_FLOAT_EQ(view->noise().FrequencyGain, 2.0f);
    // The four vectors in the scene text all differ, so a setting read into the wrong field would
    // not match.
    EXPECT_EQ(view->noise().profile().positionAmplitude, glm::vec3(0, 0.02f, 0));
    EXPECT_EQ(view->noise().profile().rotationFrequency, glm::vec3(0.8f, 0.6f, 0.3f));
}

TEST_F(CameraRigData, UnknownNoiseSettingIsReported) {
    LogCapture log;
    // The key lacks an "e" on purpose. The result of Load is ignored: what matters is that the
    // misspelt key is named in the log.
    Load(R"({"objects": [{"id": "view", "name": "View", "components": [
      {"type": "VirtualCamera", "noise": {"amplitudGain": 1}}]}]})");
    EXPECT_TRUE(log.HasError("unknown noise setting \"amplitudGain\""));
}

} // namespace
