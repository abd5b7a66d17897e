/*
 * Drives the on-screen stick, button and touch zone with simulated fingers and checks what comes
 * out. Stick and button feed a gamepad control named by a path, so a test sends pointer events,
 * runs a frame and then reads the gamepad. The touch zone sends its values to a listener instead
 * and needs no frame for that. Pointer events go through the UI scene's event object, and the
 * pointer id tells one finger from another.
 */
#include "engine/ui/UiTestScene.h"

#include "input/Gamepad.h"
#include "input/InputSystem.h"
#include "input/OnScreenButton.h"
#include "input/OnScreenStick.h"
#include "input/TouchZone.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::GameObject;
using Engine::InputSystem;

namespace {

// The base scene supplies the world, the event object and the canvas and panel helpers. This class
// adds the input module, whose gamepad the controls write to.
class OnScreenControls : public UiTestScene {
protected:
    // Pointer id of the first finger. Tests use FINGER + 1 for a second one that must not disturb
    // it.
    static constexpr int FINGER = 100;

    // Installed while the fixture is being built, so the module is in the world before a test adds
    // its first control.
    Engine::InputSystem& inputSystem{world.Install(std::make_unique<Engine::InputSystem>())};
    void Tick() { world.Tick(1.0 / 60.0); }
    glm::vec2 LeftStick() const { return inputSystem.gamepad().leftStick(); }

    LogCapture log;
};

} // namespace

TEST_F(OnScreenControls, AStickDraggedWithinItsRangeFeedsItsControlAndRestsWhenLetGo) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& knob = MakePanel(canvas, "Stick", 100, 100, 100, 100);
    auto& stick = knob.AddComponent<Engine::OnScreenStick>();
    stick.SetControlPath("<Gamepad>/leftStick");
    stick.SetMovementRange(50.0f);
    world.RunPendingStarts();
    auto& rect = *knob.GetComponent<Engine::RectTransform>();

    // Pressing at (150, 150) sets the origin of the drag. A move of 25 to the right over a range
    // of 50 gives 0.5, and the knob shifts by the same 25, from 100 to 125.
    events->PointerDown({150, 150}, FINGER);
    events->PointerMove({175, 150}, FINGER);
    Tick();
    EXPECT_EQ(LeftStick(), glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(125.0f, 100.0f));

    // The finger is now 200 above the origin, four times the range. The value stops at 1 and the
    // knob at 50 from its resting place, so its y goes from 100 to 150.
    events->PointerMove({150, 350}, FINGER);
    Tick();
    EXPECT_EQ(LeftStick(), glm::vec2(0.0f, 1.0f)) << "held at the edge of its range";
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(100.0f, 150.0f));

    events->PointerUp({150, 350}, FINGER);
    Tick();
    EXPECT_EQ(LeftStick(), glm::vec2(0.0f));
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(100.0f, 100.0f));
}

TEST_F(OnScreenControls, AStickSwitchedOffWhileHeldLetsGo) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto& stick = MakePanel(canvas, "Stick", 100, 100, 100, 100).AddComponent<Engine::OnScreenStick>();
    stick.SetControlPath("<Gamepad>/leftStick");
    world.RunPendingStarts();
    events->PointerDown({150, 150}, FINGER);
    // No range is set in this test. A drag of 50 to the left already reaches the full -1, so the
    // default range is no larger than that.
    events->PointerMove({100, 150}, FINGER);
    Tick();
    ASSERT_EQ(LeftStick(), glm::vec2(-1.0f, 0.0f));
    // No PointerUp follows, so the stick itself has to put its control back to rest when it is
    // disabled. Otherwise the gamepad would keep reading -1.
    stick.SetEnabled(false);
    Tick();
    EXPECT_EQ(LeftStick(), glm::vec2(0.0f));
    EXPECT_FALSE(stick.isHeld());
}

TEST_F(OnScreenControls, AButtonPressesItsControlWhileDownEvenForAQuickTap) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto& button = MakePanel(canvas, "Jump", 0, 0, 100, 100).AddComponent<Engine::OnScreenButton>();
    button.SetControlPath("<Gamepad>/buttonSouth");
    const Engine::Gamepad& pad = inputSystem.gamepad();

    events->PointerDown({50, 50}, FINGER);
    Tick();
    EXPECT_TRUE(pad.IsPressed(Engine::GamepadButton::South));
    events->PointerDown({60, 60}, FINGER + 1); // a second finger neither presses nor releases it
    events->PointerUp({60, 60}, FINGER + 1);
    Tick();
    EXPECT_TRUE(pad.IsPressed(Engine::GamepadButton::South));
    events->PointerUp({50, 50}, FINGER);
    Tick();
    EXPECT_FALSE(pad.IsPressed(Engine::GamepadButton::South));

    // Down and up arrive before a single frame has run. The press must still show for one whole
    // frame, and the release waits for the next, or game code that polls once a frame would miss
    // the tap.
    events->PointerDown({50, 50}, FINGER);
    events->PointerUp({50, 50}, FINGER);
    Tick();
    EXPECT_TRUE(pad.IsPressed(Engine::GamepadButton::South));
    Tick();
    EXPECT_FALSE(pad.IsPressed(Engine::GamepadButton::South));
}

TEST_F(OnScreenControls, APathThatNamesNoWritableControlIsAnErrorOnce) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto& button = MakePanel(canvas, "Odd", 0, 0, 100, 100).AddComponent<Engine::OnScreenButton>();
    button.SetControlPath("<Touchscreen>/press");
    events->PointerDown({50, 50}, FINGER);
    events->PointerUp({50, 50}, FINGER);
    // The second press meets the same bad path again. The count of one below shows that the error
    // is not repeated for each press.
    events->PointerDown({50, 50}, FINGER);
    EXPECT_TRUE(log.HasError("'<Touchscreen>/press' names no control it can drive"));
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(OnScreenControls, ATouchZoneFollowsItsFirstFingerWithItsSettings) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& area = MakePanel(canvas, "Zone", 0, 0, 960, 1080);
    GameObject& handle = MakePanel(area, "Handle", 0, 0, 20, 20);
    auto& zone = area.AddComponent<Engine::TouchZone>();
    zone.SetContainerRect(area.GetComponent<Engine::RectTransform>());
    zone.SetHandleRect(handle.GetComponent<Engine::RectTransform>());
    zone.SetMagnitudeMultiplier(0.5f);
    zone.SetInvertYOutputValue(true);
    std::vector<glm::vec2> output;
    // The listener keeps the values in the order they were sent, so the test can check both what
    // was sent and how often.
    zone.touchZoneOutputEvent().AddListener([&output](glm::vec2 value) { output.push_back(value); });
    // Runs the pending starts without a frame. The handle is hidden by then, so it does not flash
    // up before the first touch.
    world.RunPendingStarts();
    EXPECT_FALSE(handle.activeSelf()) << "the handle hides before the first frame";

    events->PointerDown({100, 100}, FINGER);
    EXPECT_TRUE(handle.activeSelf());
    EXPECT_EQ(handle.GetComponent<Engine::RectTransform>()->anchoredPosition(), glm::vec2(100.0f, 100.0f));
    // This finger lands inside the zone too, but the first one is still down, so the zone neither
    // follows it nor moves the handle for it.
    events->PointerDown({400, 400}, FINGER + 1);
    events->PointerMove({110, 110}, FINGER);
    events->PointerMove({420, 400}, FINGER + 1); // not followed
    events->PointerUp({420, 400}, FINGER + 1);
    events->PointerUp({110, 110}, FINGER);
    // The first finger moved by (10, 10). Halved that is (5, 5), and the inverted y makes it (5,
    // -5). Letting go sends the zero. Exactly two entries also show that pressing down and the
    // second finger sent nothing.
    EXPECT_EQ(output, (std::vector<glm::vec2>{{5.0f, -5.0f}, {0.0f, 0.0f}}));
    EXPECT_FALSE(handle.activeSelf());
    EXPECT_FALSE(zone.isTracking());
}
