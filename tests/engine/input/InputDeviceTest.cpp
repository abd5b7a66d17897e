/*
 * Checks the input devices below the level of actions: touch slots and phases, the parts of
 * gamepad sticks, pen movement, and how a control path resolves to control names. The device tests
 * queue raw events on the fixture's input system and then tick, because phases and deltas are
 * worked out frame by frame. The path test needs no world and calls the resolver directly.
 */
#include "InputTestWorld.h"

#include "input/Gamepad.h"
#include "input/InputControlPath.h"
#include "input/InputSystem.h"
#include "input/Keyboard.h"
#include "input/Pen.h"
#include "input/Touchscreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::InputControlPath;
using Engine::InputSystem;
using Engine::InputValue;
using Engine::TouchPhase;
using Engine::Touchscreen;

using InputDevices = InputTestWorld;

TEST_F(InputDevices, FingersKeepTheirSlotUntilLiftedAndThePrimaryIsTheFirstDown) {
    Touchscreen& screen = inputSystem.touchscreen();
    // 7 and 9 are touch ids, as the platform would number fingers. The slots are places in
    // touches(), counted from 0 and given out in the order the fingers land.
    inputSystem.QueueTouch(7, TouchPhase::Began, {100.0f, 100.0f});
    Tick();
    inputSystem.QueueTouch(9, TouchPhase::Began, {500.0f, 300.0f});
    // From (100, 100) through (104, 103) to (110, 108): the delta is measured from the position in
    // the last frame, not from the event before.
    inputSystem.QueueTouch(7, TouchPhase::Moved, {104.0f, 103.0f});
    inputSystem.QueueTouch(7, TouchPhase::Moved, {110.0f, 108.0f});
    Tick();
    EXPECT_EQ(screen.SlotOf(7), 0);
    EXPECT_EQ(screen.SlotOf(9), 1);
    EXPECT_EQ(screen.touches()[0].delta, glm::vec2(10.0f, 8.0f)) << "moves within a frame add up";
    EXPECT_EQ(screen.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(screen.touches()[1].phase, TouchPhase::Began);
    EXPECT_EQ(screen.primaryTouch().touchId, 7);

    // The lifted finger keeps its slot for the frame that reports the end, with a last delta of
    // 112 - 110 = 2. The tick after that frees the slot.
    inputSystem.QueueTouch(7, TouchPhase::Ended, {112.0f, 108.0f});
    Tick();
    EXPECT_EQ(screen.touches()[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(screen.touches()[0].press);
    EXPECT_EQ(screen.touches()[0].delta, glm::vec2(2.0f, 0.0f));
    // The second finger sent no event in this frame, so it is stationary with no delta.
    EXPECT_EQ(screen.touches()[1].phase, TouchPhase::Stationary);
    EXPECT_EQ(screen.touches()[1].delta, glm::vec2(0.0f));
    Tick();
    EXPECT_EQ(screen.SlotOf(7), -1);
    EXPECT_EQ(screen.touches()[0].phase, TouchPhase::None);
    EXPECT_EQ(screen.SlotOf(9), 1) << "the second finger stays where it is";
    InputValue position;
    ASSERT_TRUE(screen.Read("position", position));
    EXPECT_EQ(position.raw(), glm::vec2(112.0f, 108.0f)) << "the screen remembers the last primary position";

    // A new finger takes the free first slot.
    inputSystem.QueueTouch(11, TouchPhase::Began, {50.0f, 50.0f});
    Tick();
    EXPECT_EQ(screen.SlotOf(11), 0);
}

TEST_F(InputDevices, ATapWithinOneFrameIsDownOneFrameAndUpTheNext) {
    const Touchscreen& screen = inputSystem.touchscreen();
    // Both events are queued before one tick, yet the end is held back. The first tick shows the
    // press, the second the end, and the third an empty slot.
    inputSystem.QueueTouch(1, TouchPhase::Began, {10.0f, 10.0f});
    inputSystem.QueueTouch(1, TouchPhase::Ended, {10.0f, 10.0f});
    Tick();
    EXPECT_TRUE(screen.touches()[0].press);
    Tick();
    EXPECT_EQ(screen.touches()[0].phase, TouchPhase::Ended);
    Tick();
    EXPECT_EQ(screen.touches()[0].phase, TouchPhase::None);
}

TEST_F(InputDevices, GamepadSticksOfferTheirParts) {
    // Each side of a stick reads as an amount of its own that does not go below zero: x = -0.5
    // gives 0.5 for left and 0 for right.
    inputSystem.QueueGamepadStick(Engine::GamepadStick::Left, {-0.5f, 0.25f});
    inputSystem.QueueGamepadStick(Engine::GamepadStick::Right, {3.0f, 0.0f});
    inputSystem.QueueGamepadButton(Engine::GamepadButton::DpadUp, true);
    Tick();
    struct Case {
        const char* control;
        float expected;
    };
    for (const Case& c : std::vector<Case>{{"leftStick/x", -0.5f},
                                           {"leftStick/y", 0.25f},
                                           {"leftStick/left", 0.5f},
                                           {"leftStick/right", 0.0f},
                                           {"leftStick/up", 0.25f},
                                           {"rightStick/x", 1.0f}, // clamped to the stick's travel
                                           {"dpad/up", 1.0f},
                                           {"dpad/y", 1.0f}}) {
        InputValue value;
        // The assertion comes first because the value means something only if the control name was
        // found.
        ASSERT_TRUE(inputSystem.gamepad().Read(c.control, value)) << c.control;
        EXPECT_FLOAT_EQ(value.Get<float>(), c.expected) << c.control;
    }
}

TEST_F(InputDevices, APenMovesByItsPositionChanges) {
    inputSystem.QueuePen({100.0f, 100.0f}, true);
    Tick();
    EXPECT_EQ(inputSystem.pen().delta(), glm::vec2(0.0f)) << "the first position after a reset moves nothing";
    // The event carries a position and no delta, so the movement is the difference: 110 - 100 = 10
    // and 95 - 100 = -5.
    inputSystem.QueuePen({110.0f, 95.0f}, true);
    Tick();
    EXPECT_EQ(inputSystem.pen().delta(), glm::vec2(10.0f, -5.0f));
    // Without a new event the position stays and the delta falls back to zero.
    Tick();
    EXPECT_EQ(inputSystem.pen().delta(), glm::vec2(0.0f));
}

TEST(InputControlPaths, ResolveToTheControlsTheyStandFor) {
    struct Case {
        const char* path;
        const char* layout;
        std::vector<std::string> controls;
    };
    // Case does not matter in a path, but the results use the proper spelling: "<pointer>/DELTA"
    // gives "Pointer" and "delta". A wildcard expands to its controls in ascending order.
    const std::vector<Case> cases = {
        {"<Keyboard>/w", "Keyboard", {"w"}},
        {"<pointer>/DELTA", "Pointer", {"delta"}},
        {"<Gamepad>/leftStick", "Gamepad", {"leftStick"}},
        {"<Touchscreen>/touch1/delta", "Touchscreen", {"touch1/delta"}},
        {"<Touchscreen>/touch*/press",
         "Touchscreen",
         {"touch0/press", "touch1/press", "touch2/press", "touch3/press", "touch4/press", "touch5/press",
          "touch6/press", "touch7/press", "touch8/press", "touch9/press"}},
    };
    for (const Case& c : cases) {
        std::string layout, error;
        std::vector<std::string> controls;
        ASSERT_TRUE(InputControlPath::Resolve(c.path, layout, controls, error)) << c.path << ": " << error;
        EXPECT_EQ(layout, c.layout);
        EXPECT_EQ(controls, c.controls) << c.path;
    }
    std::string layout, error;
    std::vector<std::string> controls;
    // The path ends at the touch itself and names no control below it such as press, so nothing
    // matches and the call returns false.
    EXPECT_FALSE(InputControlPath::Resolve("<Touchscreen>/touch*", layout, controls, error))
        << "a wildcard stays within one name";
}
