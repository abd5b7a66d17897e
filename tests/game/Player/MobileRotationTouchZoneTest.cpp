/*
 * Checks how a look zone turns finger movement into output, and which finger it follows when
 * another one is on the move stick. Down, MoveBy and Up queue touches and remember where each
 * finger is, while the listener set in the constructor stores the last value sent. The input
 * system has to see a touch before the interface does, so presses and releases tick the world
 * first and pass the pointer event afterwards. MoveBy only queues, which lets a test move several
 * fingers within one frame.
 */
#include "engine/ui/UiTestScene.h"

#include "Player/MobileRotationTouchZone.h"
#include "input/InputSystem.h"
#include "input/TouchPhase.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>

using Engine::GameObject;
using Engine::InputSystem;
using Engine::TouchPhase;
using Player::MobileRotationTouchZone;

namespace {

/// A 1920 × 1080 screen with the reserved area (where the move stick is) in the lower-left corner, 600 × 500, and
/// the look zone over the right half. Fingers go down through the input system and, after the frame's input step
/// has seen them, onto the interface, as the platform hands them on.
class MobileRotationTouchZoneTest : public UiTestScene {
protected:
    Engine::InputSystem& inputSystem{world.Install(std::make_unique<Engine::InputSystem>())};

    MobileRotationTouchZoneTest() {
        GameObject& canvas = MakeCanvas("Canvas");
        reserved = &MakeElement(canvas, "StickArea", 0, 0, 600, 500);
        GameObject& area = MakePanel(canvas, "LookZone", 960, 0, 960, 1080);
        // The zone takes its reserved area when it is switched on, so the object is off until the
        // area and the listener are set.
        area.SetActive(false);
        zone = &area.AddComponent<MobileRotationTouchZone>();
        zone->SetContainerRect(reserved->GetComponent<Engine::RectTransform>());
        zone->touchZoneOutputEvent().AddListener([this](glm::vec2 value) { output = value; });
        area.SetActive(true);
        world.RunPendingStarts();
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Tick(1.0 / 60.0);
    }

    void Down(int finger, glm::vec2 position) {
        inputSystem.QueueTouch(finger, TouchPhase::Began, position);
        Tick();
        fingers[finger] = position;
    }
    /// The finger lands on whatever interface element lies under it.
    void DownOnInterface(int finger, glm::vec2 position) {
        Down(finger, position);
        // Finger 0 is pointer 1 on the interface. The tick inside Down has already passed, so the
        // zone can find the touch in the input system when it is pressed.
        events->PointerDown(position, POINTER_BASE + finger);
    }
    void MoveBy(int finger, glm::vec2 delta) {
        fingers[finger] += delta;
        inputSystem.QueueTouch(finger, TouchPhase::Moved, fingers[finger]);
    }
    void Up(int finger) {
        inputSystem.QueueTouch(finger, TouchPhase::Ended, fingers[finger]);
        Tick();
        events->PointerUp(fingers[finger], POINTER_BASE + finger);
    }

    static constexpr int POINTER_BASE = 1;

    LogCapture log;
    GameObject* reserved = nullptr;
    MobileRotationTouchZone* zone = nullptr;
    // Starts at a value that no test expects, so an output that was not sent can't be mistaken for
    // zero.
    glm::vec2 output{-1.0f};
    // Last position of each finger, needed because MoveBy takes a change while the queue wants a
    // position, and Up lifts the finger where it is.
    std::map<int, glm::vec2> fingers;
};

} // namespace

TEST_F(MobileRotationTouchZoneTest, OneFingerDraggingOnTheZoneIsFollowedFrameByFrame) {
    DownOnInterface(0, {1500, 500});
    EXPECT_FALSE(zone->followsSecondTouch());
    MoveBy(0, {10, 5});
    Tick();
    EXPECT_EQ(output, glm::vec2(10.0f, 5.0f));
    Tick();
    EXPECT_EQ(output, glm::vec2(0.0f)) << "a frame without movement";
    MoveBy(0, {-3, 0});
    Tick();
    EXPECT_EQ(output, glm::vec2(-3.0f, 0.0f));
}

TEST_F(MobileRotationTouchZoneTest, WithTheFirstFingerOnTheStickTheSecondFingerIsFollowed) {
    Down(0, {300, 250});
    EXPECT_TRUE(zone->followsSecondTouch());
    DownOnInterface(1, {1500, 500});
    // This larger movement must not reach the output, which follows the second finger alone.
    MoveBy(0, {40, 0}); // steering with the stick
    MoveBy(1, {10, -4});
    Tick();
    EXPECT_EQ(output, glm::vec2(10.0f, -4.0f));
}

TEST_F(MobileRotationTouchZoneTest, AFingerLandingOnTheZoneIsFollowedWhereverTheFirstOneIs) {
    Down(0, {700, 900}); // outside the reserved area, not on the zone
    EXPECT_FALSE(zone->followsSecondTouch());
    // Nothing was reserved by the first finger; it is the landing on the zone that makes the
    // second one followed.
    DownOnInterface(1, {1500, 500});
    EXPECT_TRUE(zone->followsSecondTouch());
    MoveBy(0, {20, 20});
    MoveBy(1, {3, 3});
    Tick();
    EXPECT_EQ(output, glm::vec2(3.0f, 3.0f));
}

TEST_F(MobileRotationTouchZoneTest, AFirstTouchOnTheReservedAreasEdgeCountsAsOutside) {
    struct Case {
        glm::vec2 position;
        bool reserved;
    };
    // The borders themselves are outside: x has to lie strictly between 0 and 600 and y strictly
    // between 0 and 500, so (599, 499) is reserved and (600, 250) is not.
    const Case cases[] = {{{300, 250}, true}, {{599, 499}, true},  {{1, 1}, true},    {{600, 250}, false},
                          {{0, 250}, false},  {{300, 500}, false}, {{300, 0}, false}, {{1500, 250}, false}};
    for (const Case& c : cases) {
        Down(0, c.position);
        EXPECT_EQ(zone->followsSecondTouch(), c.reserved) << c.position.x << ", " << c.position.y;
        // Lifting the finger and letting a frame pass makes the next case a first touch again.
        Up(0);
        Tick();
    }
}

TEST_F(MobileRotationTouchZoneTest, TheMultiplierAndInversionShapeTheOutput) {
    zone->SetMagnitudeMultiplier(0.5f);
    zone->SetInvertYOutputValue(true);
    DownOnInterface(0, {1500, 500});
    MoveBy(0, {10, 10});
    Tick();
    // Half of (10, 10) is (5, 5), and the inversion turns only y around.
    EXPECT_EQ(output, glm::vec2(5.0f, -5.0f));
}

TEST_F(MobileRotationTouchZoneTest, LiftingTheFollowedFingerGivesZeroFromTheNextFrameOn) {
    DownOnInterface(0, {1500, 500});
    MoveBy(0, {10, 0});
    Tick();
    MoveBy(0, {4, 0});
    // Up does the tick for both queued events, so the last movement still counts in the frame in
    // which the finger leaves.
    Up(0); // lifted after a last movement in the same frame
    EXPECT_EQ(output, glm::vec2(4.0f, 0.0f));
    Tick();
    EXPECT_EQ(output, glm::vec2(0.0f));
}

TEST_F(MobileRotationTouchZoneTest, SwitchedOffAndOnItTakesTheAreaAgain) {
    zone->gameObject().SetActive(false);
    Down(0, {300, 250});
    Up(0);
    // Moves the area while the zone is off: it now runs from x = 1200 to 1800, and the zone has to
    // read it again when switched on.
    reserved->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({1200, 0});
    zone->gameObject().SetActive(true);
    Tick();
    Down(0, {300, 250});
    EXPECT_FALSE(zone->followsSecondTouch()) << "the old area is free again";
    Up(0);
    // Down does not touch the interface, so the result comes from the moved area and not from a
    // landing on the zone.
    Down(0, {1300, 100});
    EXPECT_TRUE(zone->followsSecondTouch());
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(MobileRotationTouchZoneTest, AStillFingerSendsItsZeroOnceAndLeavesTheLookToOtherDevices) {
    int sent = 0;
    zone->touchZoneOutputEvent().AddListener([&sent](glm::vec2) { ++sent; });
    Tick(3);
    EXPECT_EQ(sent, 0) << "no finger, nothing sent";
    DownOnInterface(0, {1500, 500});
    MoveBy(0, {10, 0});
    Tick();
    EXPECT_EQ(sent, 1);
    // Five still frames may add one event only. Sending zero in each would overwrite the look
    // input of a mouse or gamepad.
    Tick(5);
    EXPECT_EQ(sent, 2) << "one (0, 0) when the finger stops";
    EXPECT_EQ(output, glm::vec2(0.0f));
}
