/*
 * Checks that a blend time set through the player's camera controller governs how long the camera
 * takes to move to another view. A small JSON room is loaded through the same scene builder as
 * level files, and its brain, controller and scripted view are looked up. The tests set a blend or
 * leave the template's, raise the scripted view's priority and count frames until the camera
 * arrives.
 */
#include "Player/PlayerCameraController.h"
#include "GameTypes.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/JsonDocument.h"
#include "data/SceneFiles.h"
#include "data/TypeRegistry.h"
#include "render/Camera.h"
#include "render/CameraBrain.h"
#include "render/VirtualCamera.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double CAMERA_FRAME = 1.0 / 60.0;

// The player's view and a scripted view 6 m away, with a level event that sets the blend and raises the
// scripted view, as level data binds them.
constexpr const char* CAMERA_ROOM = R"({"objects": [
  {"id": "camera", "name": "MainCamera", "tag": "MainCamera",
   "components": [{"type": "Camera"}, {"type": "CameraBrain", "defaultBlend": 2}]},
  {"id": "follow", "name": "PlayerFollowCamera", "components": [{"type": "VirtualCamera", "priority": 10}]},
  {"id": "scripted", "name": "DoorView", "position": [6, 0, 0],
   "components": [{"type": "VirtualCamera", "priority": 0}]},
  {"id": "player", "name": "PlayerFPC",
   "components": [{"type": "PlayerCameraController", "_cameraBrain": "#camera/CameraBrain"}]}
]})";

class PlayerCameraControllerTest : public ::testing::Test {
protected:
    TestWorld world;
    Engine::CameraBrain* brain = nullptr;
    Player::PlayerCameraController* controller = nullptr;
    Engine::VirtualCamera* scripted = nullptr;

    void SetUp() override {
        RegisterGameTypes(Engine::TypeRegistry::Instance());
        std::string error;
        auto document = Engine::JsonDocument::Parse(CAMERA_ROOM, "scenes/CameraRoom.json", error);
        ASSERT_TRUE(document) << error;
        // The document is captured by value, so the builder kept by the world still has it after
        // SetUp returns.
        world.SetSceneBuilder([document](Engine::Scene& scene) { return Engine::SceneFiles::Build(scene, *document); });
        ASSERT_TRUE(world.LoadSceneNow("CameraRoom"));
        brain = world.FindObjectOfType<Engine::CameraBrain>();
        controller = world.FindObjectOfType<Player::PlayerCameraController>();
        for (Engine::VirtualCamera* view : world.FindObjectsOfType<Engine::VirtualCamera>())
            if (view->gameObject().name() == "DoorView")
                scripted = view;
        ASSERT_TRUE(brain && controller && scripted);
        // One frame under the follow view, whose priority 10 beats the scripted view's 0, gives
        // the later change a view to start from.
        world.Tick(CAMERA_FRAME);
    }

    /// Seconds until the camera reaches the scripted view after it takes over.
    float SecondsToReachScriptedView() {
        // 20 beats the follow view's 10, which starts the change. The loop allows 600 frames, or
        // 10 s, and then gives -1, which none of the expected times can match.
        scripted->SetPriority(20);
        Engine::Camera* camera = Engine::Camera::main();
        for (int frame = 1; frame <= 600; ++frame) {
            world.Tick(CAMERA_FRAME);
            if (std::abs(camera->transform().position().x - 6.0f) < 1e-4f)
                return static_cast<float>(frame * CAMERA_FRAME);
        }
        return -1.0f;
    }
};

TEST_F(PlayerCameraControllerTest, SetBlendSetsTheBrainsDefaultBlend) {
    controller->SetBlend(0.5f);
    EXPECT_FLOAT_EQ(brain->defaultBlend(), 0.5f);
    // Half a second is 30 frames; the tolerance of one and a half frames covers the rounding to
    // whole frames.
    EXPECT_NEAR(SecondsToReachScriptedView(), 0.5f, 1.5 * CAMERA_FRAME);
}

TEST_F(PlayerCameraControllerTest, BlendOfZeroCutsToTheNextView) {
    controller->SetBlend(0.0f);
    // A cut has to arrive on the first counted frame, so the result is 1/60 s, not 0.
    EXPECT_NEAR(SecondsToReachScriptedView(), CAMERA_FRAME, 1e-4);
}

TEST_F(PlayerCameraControllerTest, TemplateBlendStandsUntilALevelEventChangesIt) {
    // With no SetBlend call, the 2 s come from defaultBlend in the room's JSON, about 120 frames.
    EXPECT_NEAR(SecondsToReachScriptedView(), 2.0f, 1.5 * CAMERA_FRAME);
}

TEST_F(PlayerCameraControllerTest, LevelEventsReachSetBlendByName) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find("PlayerCameraController");
    ASSERT_NE(type, nullptr);
    const Engine::MethodInfo* method = type->FindMethod("SetBlend");
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(*method->parameter, typeid(float));
}

} // namespace
