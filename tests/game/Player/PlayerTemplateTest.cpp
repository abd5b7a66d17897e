/*
 * Runs the game's own player template in an empty room and drives it by keyboard, gamepad, touch
 * and interface buttons. A finger event goes first to the input system, then through one tick, and
 * only then to the interface's event system, which works the stick, the look zone and the buttons.
 * The touch tests first tap the screen, because the touch controls stay hidden until a touch
 * arrives. Results are read from the player's parts that the base fixture looked up.
 */
#include "game/Player/PlayerWorld.h"

#include "Infrastructure/Services/PlayerInventory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "data/Instantiate.h"
#include "data/Resources.h"
#include "data/Template.h"
#include "input/TouchPhase.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"

using Engine::InputSystem;
using Engine::TouchPhase;
using Infrastructure::Services::PlayerInventory;
using Infrastructure::Services::ServiceLocator;

namespace {

/// The real player template in a bare room, on a 1920 × 1080 screen. Fingers reach the interface after the frame's
/// input step, as the platform hands them on.
class PlayerTemplateTest : public PlayerWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadPlayerTemplateInEmptyRoom());
        touchControls = Find("TouchControls");
        ASSERT_TRUE(touchControls);
        Tick(10);
    }

    // Searches the player and all its descendants with an explicit stack instead of recursion. The
    // last child is visited first, so among objects of the same name the one found need not be the
    // first in the hierarchy. Gives null if none matches.
    Engine::GameObject* Find(const std::string& name) const {
        std::vector<Engine::Transform*> open{&player->transform()};
        while (!open.empty()) {
            Engine::Transform* next = open.back();
            open.pop_back();
            if (next->gameObject().name() == name)
                return &next->gameObject();
            for (std::size_t i = 0; i < next->childCount(); ++i)
                open.push_back(&next->GetChild(i));
        }
        return nullptr;
    }

    void FingerDown(int finger, glm::vec2 position) {
        inputSystem.QueueTouch(finger, TouchPhase::Began, position);
        Tick();
        // Pointer ids are the finger number plus one, so finger 0 is pointer 1. Down, move and up
        // must use the same id to belong to one gesture.
        Engine::EventSystem::current()->PointerDown(position, 1 + finger);
    }
    void FingerMove(int finger, glm::vec2 position) {
        inputSystem.QueueTouch(finger, TouchPhase::Moved, position);
        Tick();
        Engine::EventSystem::current()->PointerMove(position, 1 + finger);
    }
    void FingerUp(int finger, glm::vec2 position) {
        inputSystem.QueueTouch(finger, TouchPhase::Ended, position);
        Tick();
        Engine::EventSystem::current()->PointerUp(position, 1 + finger);
    }
    /// A tap on the screen shows the touch controls (and fixes the scheme from the next frame on).
    void ShowTouchControls() {
        FingerDown(0, {1000, 1000});
        FingerUp(0, {1000, 1000});
        Tick(2);
        ASSERT_TRUE(touchControls->activeSelf());
    }

    Engine::GameObject* touchControls = nullptr;
};

// The centre of the move stick on the reference screen.
const glm::vec2 STICK(290.0f, 250.0f);

} // namespace

TEST_F(PlayerTemplateTest, ThePlayerWalksOnTheKeyboardAndTheTouchControlsStayHiddenOnTheDesktop) {
    EXPECT_EQ(log.ErrorCount(), 0);
    inputSystem.QueueKey(Engine::Key::W, true);
    Tick(60);
    // 60 frames are one second, and at 4 m/s that is at most about 4 m; the limit of 3 leaves room
    // for speeding up.
    EXPECT_GT(Feet().z, 3.0f);
    EXPECT_NEAR(HorizontalSpeed(), 4.0f, 1e-3f);
    EXPECT_FALSE(touchControls->activeSelf());
    inputSystem.QueueGamepadButton(Engine::GamepadButton::South, true);
    Tick();
    EXPECT_EQ(playerInput->currentControlScheme(), "Gamepad") << "the scheme still follows the device";
}

TEST_F(PlayerTemplateTest, ATouchShowsTheTouchControlsAndFixesTheScheme) {
    ShowTouchControls();
    const std::string scheme = playerInput->currentControlScheme();
    inputSystem.QueueGamepadButton(Engine::GamepadButton::South, true);
    Tick();
    EXPECT_EQ(playerInput->currentControlScheme(), scheme);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(PlayerTemplateTest, TheMoveStickWalksThePlayer) {
    ShowTouchControls();
    FingerDown(0, STICK);
    FingerMove(0, STICK + glm::vec2(0.0f, 140.0f)); // pushed fully forward
    // No frame runs between the pointer move and this check, so the stick must write the move
    // value straight from the pointer event.
    EXPECT_NEAR(input->move.y, 1.0f, 1e-4f);
    Tick(60);
    EXPECT_GT(Feet().z, 3.0f);
    EXPECT_NEAR(Feet().x, 0.0f, 0.05f);
    FingerUp(0, STICK + glm::vec2(0.0f, 140.0f));
    EXPECT_EQ(input->move, glm::vec2(0.0f));
    Tick();
    EXPECT_EQ(HorizontalSpeed(), 0.0f);
}

TEST_F(PlayerTemplateTest, ADragOnTheLookZoneTurnsTheView) {
    ShowTouchControls();
    FingerDown(0, {1500, 500});
    FingerMove(0, {1600, 500});
    EXPECT_GT(Yaw(), 1.0f) << "dragging right turns right";
    FingerMove(0, {1600, 600});
    // Pitch is signed, and looking up is negative.
    EXPECT_LT(Pitch(), -1.0f) << "dragging up looks up";
}

TEST_F(PlayerTemplateTest, ThePostureButtonsCrouchAndStandUp) {
    ShowTouchControls();
    Engine::EventSystem* events = Engine::EventSystem::current();
    ASSERT_TRUE(events->ClickByName("SitButton"));
    EXPECT_TRUE(height->isSit());
    // The posture flag and the speed, 2 instead of the 4 m/s walked when standing, change with the
    // click itself. The capsule is only checked after a second of frames, when it must have
    // reached its new height.
    EXPECT_EQ(controller->MoveSpeed, 2.0f);
    Tick(60);
    EXPECT_NEAR(capsule->height(), 1.0f, Player::PlayerHeightController::EPS);
    ASSERT_TRUE(events->ClickByName("StandButton"));
    EXPECT_FALSE(height->isSit());
    Tick(60);
    EXPECT_NEAR(capsule->height(), 1.7f, Player::PlayerHeightController::EPS);
    EXPECT_NEAR(cameraRoot->localPosition().y, capsule->height(), 1e-5f);
}
