/*
 * Plays queued device input through an asset of input actions and checks the values, phases and
 * notifications that come out. Each test calls Use, which reads the JSON from Actions and enables
 * the asset, then queues input and ticks, and looks at the actions after the tick. Notifications
 * hooks counting listeners onto one action and records its values in order. The fixture owns the
 * asset, so a reference from Action is valid only until the next Use or until the asset is reset.
 */
#include "InputTestWorld.h"

#include "input/InputAction.h"
#include "input/InputBinding.h"
#include "input/InputSystem.h"
#include "input/Mouse.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Engine::InputAction;
using Engine::InputActionPhase;
using Engine::InputBinding;
using Engine::InputSystem;
using Engine::Key;

namespace {

// Keys and arrows on one composite (group "Desk"), a stick (group "Pad"), jump on either, use on the north button
// for every group, look on any pointer's delta, and the mouse position passed through.
std::string Actions(int compositeMode = 1) {
    // The second raw string starts with the bracket that closes the composite's path, so a mode of
    // 1 gives 2DVector(mode=1). The parts name no action; they belong to the composite because
    // they follow it directly, and must stay in that place. "up" and "right" appear twice, once
    // for the letter and once for the arrow.
    return R"json({"maps": [{"name": "Test",
        "actions": [{"name": "Move", "type": "Value", "expectedControlType": "Vector2"},
                    {"name": "Jump", "type": "Button"},
                    {"name": "Use", "type": "Button"},
                    {"name": "Look", "type": "Value", "expectedControlType": "Vector2"},
                    {"name": "Point", "type": "PassThrough", "expectedControlType": "Vector2"}],
        "bindings": [
            {"name": "Keys", "path": "2DVector(mode=)json" +
           std::to_string(compositeMode) + R"json()", "action": "Move", "isComposite": true},
            {"name": "up", "path": "<Keyboard>/w", "groups": "Desk", "isPartOfComposite": true},
            {"name": "down", "path": "<Keyboard>/s", "groups": "Desk", "isPartOfComposite": true},
            {"name": "left", "path": "<Keyboard>/a", "groups": "Desk", "isPartOfComposite": true},
            {"name": "right", "path": "<Keyboard>/d", "groups": "Desk", "isPartOfComposite": true},
            {"name": "up", "path": "<Keyboard>/upArrow", "groups": "Desk", "isPartOfComposite": true},
            {"name": "right", "path": "<Keyboard>/rightArrow", "groups": "Desk", "isPartOfComposite": true},
            {"path": "<Gamepad>/leftStick", "action": "Move", "groups": "Pad"},
            {"path": "<Keyboard>/space", "action": "Jump", "groups": "Desk"},
            {"path": "<Gamepad>/buttonSouth", "action": "Jump", "groups": "Pad"},
            {"path": "<Gamepad>/buttonNorth", "action": "Use"},
            {"path": "<Pointer>/delta", "action": "Look"},
            {"path": "<Mouse>/position", "action": "Point"}]}]})json";
}

/// Counts the notifications of one action.
struct Notifications {
    // The listeners capture this and are not removed, so the object must neither move nor go away
    // while the action can still notify.
    explicit Notifications(InputAction& action) {
        action.started.Add([this](const InputAction::CallbackContext&) { ++started; });
        // Performed and canceled append to the same list, which keeps their values in the order
        // they came. Started is counted without a value.
        action.performed.Add([this](const InputAction::CallbackContext& context) {
            ++performed;
            values.push_back(context.ReadValue<glm::vec2>());
        });
        action.canceled.Add([this](const InputAction::CallbackContext& context) {
            ++canceled;
            values.push_back(context.ReadValue<glm::vec2>());
        });
    }
    int started = 0;
    int performed = 0;
    int canceled = 0;
    std::vector<glm::vec2> values;
};

class InputActions : public InputTestWorld {
protected:
    // Replaces and destroys an earlier asset together with its actions. A failed ASSERT leaves
    // this function but not the test that called it.
    void Use(int compositeMode = 1) {
        asset = Read(Actions(compositeMode));
        ASSERT_TRUE(asset);
        asset->Enable();
    }
    // The true makes a wrong name throw, so the pointer followed here is not null.
    InputAction& Action(const char* name) { return *asset->FindAction(name, true); }
    glm::vec2 Move() { return Action("Move").ReadValue<glm::vec2>(); }

    std::unique_ptr<Engine::InputActionAsset> asset;
};

} // namespace

TEST_F(InputActions, CompositeCombinesItsPartsByMode) {
    struct Case {
        int mode;
        std::vector<Key> keys;
        glm::vec2 expected;
    };
    // One divided by the square root of two: (1, 1) scaled to length 1.
    const float diagonal = 0.70710678f;
    // W and D add up to (1, 1). Mode 1 scales that to unit length, while modes 0 and 2 leave it
    // alone for keys. Opposite keys cancel out to zero.
    const std::vector<Case> cases = {
        {1, {Key::W, Key::D}, {diagonal, diagonal}},
        {1, {Key::W}, {0.0f, 1.0f}},
        {1, {Key::W, Key::S}, {0.0f, 0.0f}},
        {1, {Key::UpArrow, Key::D}, {diagonal, diagonal}}, // the arrows are parts of the same composite
        {1, {Key::W, Key::UpArrow}, {0.0f, 1.0f}},         // two controls of one part count once
        {1, {Key::A, Key::S}, {-diagonal, -diagonal}},
        {0, {Key::W, Key::D}, {1.0f, 1.0f}},
        {2, {Key::W, Key::D}, {1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        // The mode is part of the JSON, so each case needs an asset of its own.
        Use(c.mode);
        for (Key key : c.keys)
            inputSystem.QueueKey(key, true);
        Tick();
        EXPECT_NEAR(Move().x, c.expected.x, 1e-5f) << "mode " << c.mode << ", " << c.keys.size() << " keys";
        EXPECT_NEAR(Move().y, c.expected.y, 1e-5f) << "mode " << c.mode << ", " << c.keys.size() << " keys";
        // The keys are released before the next case, because the input system is shared and would
        // carry held keys over.
        for (Key key : c.keys)
            inputSystem.QueueKey(key, false);
        Tick();
        EXPECT_EQ(Move(), glm::vec2(0.0f));
    }
}

TEST_F(InputActions, BindingsOutsideTheMaskAreIgnoredExceptThoseWithoutGroups) {
    struct Case {
        // An empty optional means that no mask is set, which lets bindings of any group through.
        std::optional<std::string> mask;
        bool space;
        bool south;
        bool north;
        bool jump;
        bool use;
    };
    // Space belongs to Desk and the south button to Pad, so each works only under a mask that
    // names its group; "Desk;Pad" names both. The north button has no group and gets through even
    // under "Nobody", which matches none.
    const std::vector<Case> cases = {
        {std::nullopt, true, false, false, true, false}, {"Desk", true, false, false, true, false},
        {"Pad", true, false, false, false, false},       {"Pad", false, true, false, true, false},
        {"Desk", false, true, false, false, false},      {"Desk;Pad", false, true, false, true, false},
        {"Desk", false, false, true, false, true},       {"Nobody", false, false, true, false, true},
    };
    Use();
    for (const Case& c : cases) {
        // The mask changes on an asset that is already enabled, and nullopt clears it.
        asset->SetBindingMask(c.mask ? std::optional(InputBinding::MaskByGroup(*c.mask)) : std::nullopt);
        inputSystem.QueueKey(Engine::Key::Space, c.space);
        inputSystem.QueueGamepadButton(Engine::GamepadButton::South, c.south);
        inputSystem.QueueGamepadButton(Engine::GamepadButton::North, c.north);
        Tick();
        const std::string label = c.mask.value_or("no mask");
        EXPECT_EQ(Action("Jump").IsPressed(), c.jump) << label;
        EXPECT_EQ(Action("Use").IsPressed(), c.use) << label;
        // Releasing everything and ticking once keeps a held control from counting under the next
        // case's mask.
        inputSystem.QueueKey(Engine::Key::Space, false);
        inputSystem.QueueGamepadButton(Engine::GamepadButton::South, false);
        inputSystem.QueueGamepadButton(Engine::GamepadButton::North, false);
        Tick();
    }
}

TEST_F(InputActions, AButtonNotifiesOncePerPressAndReleaseAndIsPressedThisFrameOnce) {
    Use();
    InputAction& jump = Action("Jump");
    Notifications seen(jump);

    inputSystem.QueueKey(Engine::Key::Space, true);
    Tick();
    EXPECT_TRUE(jump.WasPressedThisFrame());
    EXPECT_TRUE(jump.triggered());
    // Over the held frames the pressed state lasts, but the flags for this frame drop and no
    // further notification arrives.
    Tick(3); // held
    EXPECT_TRUE(jump.IsPressed());
    EXPECT_FALSE(jump.WasPressedThisFrame());
    EXPECT_FALSE(jump.triggered());
    EXPECT_EQ(seen.started, 1);
    EXPECT_EQ(seen.performed, 1);
    EXPECT_EQ(seen.canceled, 0);

    inputSystem.QueueKey(Engine::Key::Space, false);
    Tick();
    EXPECT_TRUE(jump.WasReleasedThisFrame());
    EXPECT_EQ(jump.phase(), InputActionPhase::Waiting);
    EXPECT_EQ(seen.canceled, 1);
    EXPECT_EQ(seen.values.back(), glm::vec2(0.0f));
}

TEST_F(InputActions, APressReleasedWithinOneFrameIsStillSeen) {
    Use();
    InputAction& jump = Action("Jump");
    Notifications seen(jump);
    // A second change of the same key waits for the next frame. The four events are thus seen as
    // down, up, down, up over four ticks, and no press is lost.
    inputSystem.QueueKey(Engine::Key::Space, true);
    inputSystem.QueueKey(Engine::Key::Space, false);
    inputSystem.QueueKey(Engine::Key::Space, true);
    inputSystem.QueueKey(Engine::Key::Space, false);
    Tick();
    EXPECT_TRUE(jump.WasPressedThisFrame());
    Tick();
    EXPECT_TRUE(jump.WasReleasedThisFrame());
    Tick(2);
    // Each press of the script gets its own frame.
    EXPECT_EQ(seen.performed, 2);
    EXPECT_EQ(seen.canceled, 2);
    EXPECT_FALSE(jump.IsPressed());
}

TEST_F(InputActions, AValueStartsPerformsOnEachChangeAndCancelsAtRest) {
    Use();
    // The keyboard parts are in group Desk, so this mask leaves the stick to drive Move.
    asset->SetBindingMask(InputBinding::MaskByGroup("Pad"));
    Notifications seen(Action("Move"));
    // The first value starts and performs, its repeat does nothing, the third performs, and the
    // return to zero cancels. That makes three recorded values for four ticks.
    for (glm::vec2 stick : {glm::vec2(0.5f, 0.0f), glm::vec2(0.5f, 0.0f), glm::vec2(0.8f, 0.1f), glm::vec2(0.0f)}) {
        inputSystem.QueueGamepadStick(Engine::GamepadStick::Left, stick);
        Tick();
        EXPECT_EQ(Move(), stick);
    }
    EXPECT_EQ(seen.started, 1);
    EXPECT_EQ(seen.performed, 2) << "an unchanged value is not performed again";
    EXPECT_EQ(seen.canceled, 1);
    EXPECT_EQ(seen.values, (std::vector<glm::vec2>{{0.5f, 0.0f}, {0.8f, 0.1f}, {0.0f, 0.0f}}));
}

TEST_F(InputActions, MouseDeltaSumsOverAFrameAndFallsBackToZeroTheNext) {
    Use();
    InputAction& look = Action("Look");
    Notifications seen(look);
    // Both movements fall into one tick: 10 + 2 and 5 + 1 give (12, 6).
    inputSystem.QueuePointerDelta({10.0f, 5.0f});
    inputSystem.QueuePointerDelta({2.0f, 1.0f});
    Tick();
    EXPECT_EQ(look.ReadValue<glm::vec2>(), glm::vec2(12.0f, 6.0f));
    EXPECT_EQ(inputSystem.mouse().delta(), glm::vec2(12.0f, 6.0f));
    // No new movement is queued, so the delta returns to zero by itself and the action is
    // canceled.
    Tick();
    EXPECT_EQ(look.ReadValue<glm::vec2>(), glm::vec2(0.0f));
    EXPECT_EQ(inputSystem.mouse().delta(), glm::vec2(0.0f));
    EXPECT_EQ(seen.canceled, 1);
    // Setting the position moves no delta: a locked cursor and a moved one are separate inputs.
    inputSystem.QueuePointerMove({300.0f, 200.0f});
    Tick();
    EXPECT_EQ(look.ReadValue<glm::vec2>(), glm::vec2(0.0f));
    EXPECT_EQ(Action("Point").ReadValue<glm::vec2>(), glm::vec2(300.0f, 200.0f));
}

TEST_F(InputActions, PassThroughPerformsOnEveryChangeAndNeverStartsOrCancels) {
    Use();
    Notifications seen(Action("Point"));
    // The repeated position is not reported. Zero is an ordinary position here and performs, where
    // a Value action would cancel, so four ticks give three values.
    for (glm::vec2 position : {glm::vec2(10.0f, 10.0f), glm::vec2(10.0f, 10.0f), glm::vec2(0.0f), glm::vec2(5.0f)}) {
        inputSystem.QueuePointerMove(position);
        Tick();
    }
    EXPECT_EQ(seen.started, 0);
    EXPECT_EQ(seen.canceled, 0);
    EXPECT_EQ(seen.values, (std::vector<glm::vec2>{{10.0f, 10.0f}, {0.0f, 0.0f}, {5.0f, 5.0f}}));
}

TEST_F(InputActions, TheMostActuatedControlDrivesTheAction) {
    Use();
    inputSystem.QueueGamepadStick(Engine::GamepadStick::Left, {0.3f, 0.0f});
    Tick();
    EXPECT_EQ(Move(), glm::vec2(0.3f, 0.0f));
    // The stick is still held at 0.3. The key's full deflection takes over and is not added to it,
    // as a sum would give (0.3, 1).
    inputSystem.QueueKey(Engine::Key::W, true);
    Tick();
    EXPECT_EQ(Move(), glm::vec2(0.0f, 1.0f));
}

TEST_F(InputActions, DisablingCancelsWhatIsInProgressAndReadsZero) {
    Use();
    InputAction& jump = Action("Jump");
    Notifications seen(jump);
    inputSystem.QueueKey(Engine::Key::Space, true);
    Tick();
    // The cancel arrives during this call, since it is counted before the next tick.
    jump.Disable();
    EXPECT_EQ(seen.canceled, 1);
    EXPECT_FALSE(jump.enabled());
    EXPECT_FALSE(jump.IsPressed());
    Tick();
    EXPECT_EQ(seen.performed, 1) << "a disabled action is not evaluated";
    jump.Enable();
    Tick();
    // The key is still held: enabling picks the press up again.
    EXPECT_TRUE(jump.IsPressed());
    EXPECT_EQ(seen.performed, 2);
}

TEST_F(InputActions, AListenerMayDisableOrDestroyActionsWhoseNotificationsAreStillDue) {
    Use();
    // This reference dangles once the listener below has destroyed the asset, so it must not be
    // used after the tick.
    InputAction& move = Action("Move");
    Notifications seenJump(Action("Jump"));
    // Move is enabled before Jump, so its notifications go first.
    move.performed.Add([this](const InputAction::CallbackContext&) { asset.reset(); });
    // Both keys go down in the same tick, so that Jump's notification is still due when Move's
    // listener runs.
    inputSystem.QueueKey(Engine::Key::W, true);
    inputSystem.QueueKey(Engine::Key::Space, true);
    Tick();
    EXPECT_FALSE(asset);
    // The counts live in the test's own object and can be read after the asset is gone. Zero shows
    // that the pending notification was dropped.
    EXPECT_EQ(seenJump.performed, 0);
    inputSystem.QueueKey(Engine::Key::Space, false);
    Tick(); // nothing left to evaluate, nothing dangling
}
