/*
 * Checks the game's input actions from device event to value and notification. The fixture enables
 * the actions in a test world; a test queues key, pointer, stick, button or touch events, and
 * these take effect at the next tick, after which it reads the actions or the calls recorded by a
 * receiver. A binding mask narrows the bindings to one control scheme where a test depends on it.
 * Other tests compare the built-in definition with the asset file, look up actions and schemes by
 * name, and use the object after disposal.
 */
#include "Player/PlayerInputActions.h"
#include "support/TestWorld.h"

#include "core/World.h"
#include "input/InputSystem.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using Engine::InputAction;
using Engine::InputBinding;
using Engine::InputSystem;
using Engine::TouchPhase;
using Player::PlayerInputActions;

namespace {

class PlayerInputActionsTest : public ::testing::Test {
protected:
    PlayerInputActionsTest() { actions.Enable(); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Tick(1.0 / 60.0);
    }
    // Bindings of other schemes stop taking part, while those that belong to no group still work,
    // as the touch test shows.
    void UseScheme(const std::string& scheme) { actions.SetBindingMask(InputBinding::MaskByGroup(scheme)); }

    LogCapture log;
    TestWorld world;
    // Bound from the world during construction, so it has to stay declared after it.
    Engine::InputSystem& inputSystem{*world.Find<Engine::InputSystem>()};
    PlayerInputActions actions;
};

/// Records the notifications it receives as "Action:phase".
class Receiver : public PlayerInputActions::IPlayerActions {
public:
    void OnMove(const InputAction::CallbackContext& context) override { Record("Move", context); }
    void OnLook(const InputAction::CallbackContext& context) override { Record("Look", context); }
    void OnJump(const InputAction::CallbackContext& context) override { Record("Jump", context); }
    void OnUse(const InputAction::CallbackContext& context) override { Record("Use", context); }
    void OnSitOrStand(const InputAction::CallbackContext& context) override { Record("SitOrStand", context); }
    void OnTouch0(const InputAction::CallbackContext& context) override { Record("Touch0", context); }
    void OnTouch0Delta(const InputAction::CallbackContext& context) override { Record("Touch0Delta", context); }
    void OnTouch1Delta(const InputAction::CallbackContext& context) override { Record("Touch1Delta", context); }
    void OnTouch(const InputAction::CallbackContext& context) override { Record("Touch", context); }

    std::vector<std::string> calls;

private:
    // Started and performed are asked for in turn and whatever is left counts as canceled, so each
    // notification adds exactly one entry and the order of calls is kept.
    void Record(const char* action, const InputAction::CallbackContext& context) {
        calls.push_back(std::string(action) + ":" +
                        (context.started()     ? "started"
                         : context.performed() ? "performed"
                                               : "canceled"));
    }
};

} // namespace

TEST(PlayerInputActionsText, TheCompiledInTextIsTheAssetFile) {
    // Opened in binary mode so that line endings are not translated: the comparison is byte for
    // byte, and a change to the asset alone makes it fail.
    std::ifstream file(std::string(QR_ASSETS_DIR) + "/input/PlayerInputActions.json", std::ios::binary);
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(PlayerInputActions::EmbeddedJson(), text.str());
}

TEST_F(PlayerInputActionsTest, HandsOutEveryMapActionAndSchemeByName) {
    auto player = actions.Player();
    const std::vector<InputAction*> playerActions{&player.Move(),        &player.Look(),        &player.Jump(),
                                                  &player.Use(),         &player.SitOrStand(),  &player.Touch0(),
                                                  &player.Touch0Delta(), &player.Touch1Delta(), &player.Touch()};
    const std::vector<std::string> names{"Move",   "Look",        "Jump",        "Use",  "SitOrStand",
                                         "Touch0", "Touch0Delta", "Touch1Delta", "Touch"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(playerActions[i]->name(), names[i]);
        // Addresses are compared, so the accessor must hand out the map's own action and not a
        // lookalike with the same name.
        EXPECT_EQ(&playerActions[i]->actionMap(), &player.Get());
        EXPECT_TRUE(actions.Contains(*playerActions[i]));
    }
    EXPECT_EQ(actions.UI().Point().name(), "Point");
    EXPECT_EQ(actions.UI().Click().type(), Engine::InputActionType::PassThrough);
    EXPECT_EQ(actions.GetEnumerator().size(), 12u) << "the nine above, the journal's, and the two of the UI map";
    EXPECT_TRUE(player.enabled());

    EXPECT_EQ(actions.KeyboardMouseScheme().name(), "KeyboardMouse");
    EXPECT_EQ(actions.GamepadScheme().name(), "Gamepad");
    EXPECT_EQ(actions.XboxControllerScheme().name(), "Xbox Controller");
    EXPECT_EQ(actions.PS4ControllerScheme().name(), "PS4 Controller");
    EXPECT_EQ(actions.MobileScheme().name(), "Mobile");
    // Ties the accessor to the fifth entry of the list, so reordering the schemes in the asset
    // breaks this.
    EXPECT_EQ(&actions.MobileScheme(), &actions.controlSchemes()[4]);
    EXPECT_EQ(actions.KeyboardMouseScheme().deviceRequirements().size(), 2u);
    EXPECT_EQ(actions.GamepadScheme().deviceRequirements().size(), 3u);
}

TEST_F(PlayerInputActionsTest, TheNorthButtonUsesUnderEveryScheme) {
    for (const char* scheme : {"KeyboardMouse", "Gamepad", "Xbox Controller", "PS4 Controller", "Mobile"}) {
        UseScheme(scheme);
        inputSystem.QueueGamepadButton(Engine::GamepadButton::North, true);
        Tick();
        EXPECT_TRUE(actions.Player().Use().WasPressedThisFrame()) << scheme;
        // The release gets its own tick so that the next scheme starts with the button up;
        // otherwise its press would be no new press for WasPressedThisFrame.
        inputSystem.QueueGamepadButton(Engine::GamepadButton::North, false);
        Tick();
    }
}

TEST_F(PlayerInputActionsTest, KeyboardDiagonalMovementIsNormalised) {
    UseScheme("KeyboardMouse");
    inputSystem.QueueKey(Engine::Key::W, true);
    inputSystem.QueueKey(Engine::Key::D, true);
    Tick();
    const glm::vec2 move = actions.Player().Move().ReadValue<glm::vec2>();
    // W and D together give (1, 1), whose length is about 1.414; divided by that, each axis
    // becomes 0.7071, so diagonal movement is no faster than straight.
    EXPECT_NEAR(move.x, 0.70710678f, 1e-5f);
    EXPECT_NEAR(move.y, 0.70710678f, 1e-5f);
    EXPECT_NEAR(glm::length(move), 1.0f, 1e-5f);
}

TEST_F(PlayerInputActionsTest, LookScalesPointerDeltasAndTheRightStickWithTheVerticalAxisInverted) {
    InputAction& look = actions.Player().Look();
    UseScheme("KeyboardMouse");
    inputSystem.QueuePointerDelta({10.0f, 20.0f});
    Tick();
    // The pointer delta is scaled by 0.05 and y is flipped: 10 gives 0.5 and 20 gives -1.
    EXPECT_NEAR(look.ReadValue<glm::vec2>().x, 0.5f, 1e-5f);
    EXPECT_NEAR(look.ReadValue<glm::vec2>().y, -1.0f, 1e-5f);

    UseScheme("Gamepad");
    inputSystem.QueueGamepadStick(Engine::GamepadStick::Right, {0.0f, 0.525f});
    Tick();
    EXPECT_NEAR(look.ReadValue<glm::vec2>().x, 0.0f, 1e-3f);
    // The stick's 0.525 leaves the dead zone as 0.5, and 0.5 times 300 with the sign flipped is
    // -150.
    EXPECT_NEAR(look.ReadValue<glm::vec2>().y, -150.0f, 1e-3f) << "half way through the dead zone, times 300";
    inputSystem.QueueGamepadStick(Engine::GamepadStick::Right, {0.1f, 0.0f});
    Tick();
    EXPECT_EQ(look.ReadValue<glm::vec2>(), glm::vec2(0.0f)) << "inside the dead zone";
}

TEST_F(PlayerInputActionsTest, TouchBindingsTakePartUnderMobileAndKeyboardMouseOnly) {
    struct Case {
        const char* scheme;
        bool active;
    };
    auto player = actions.Player();
    for (const Case& c : std::vector<Case>{{"Mobile", true}, {"KeyboardMouse", true}, {"Gamepad", false}}) {
        UseScheme(c.scheme);
        inputSystem.QueueTouch(1, TouchPhase::Began, {100.0f, 100.0f});
        inputSystem.QueueTouch(2, TouchPhase::Began, {500.0f, 100.0f});
        Tick();
        // The touches began one tick earlier, so the deltas are measured from there: (103, 104)
        // less (100, 100) is (3, 4), and 510 less 500 is 10. Under Gamepad the same events must
        // leave all three values at zero.
        inputSystem.QueueTouch(1, TouchPhase::Moved, {103.0f, 104.0f});
        inputSystem.QueueTouch(2, TouchPhase::Moved, {510.0f, 100.0f});
        Tick();
        const glm::vec2 none(0.0f);
        EXPECT_EQ(player.Touch0().ReadValue<glm::vec2>(), c.active ? glm::vec2(103.0f, 104.0f) : none) << c.scheme;
        EXPECT_EQ(player.Touch0Delta().ReadValue<glm::vec2>(), c.active ? glm::vec2(3.0f, 4.0f) : none) << c.scheme;
        EXPECT_EQ(player.Touch1Delta().ReadValue<glm::vec2>(), c.active ? glm::vec2(10.0f, 0.0f) : none) << c.scheme;
        EXPECT_TRUE(player.Touch().IsPressed()) << "the press of the first touch has no groups";
        inputSystem.QueueTouch(1, TouchPhase::Ended, {103.0f, 104.0f});
        inputSystem.QueueTouch(2, TouchPhase::Ended, {510.0f, 100.0f});
        // Both touches are ended and given two ticks to clear, so the next scheme starts without
        // fingers on the screen.
        Tick(2);
    }
}

TEST_F(PlayerInputActionsTest, SetCallbacksReplacesTheReceiverOfEveryAction) {
    Receiver first, second;
    auto player = actions.Player();
    player.SetCallbacks(&first);
    inputSystem.QueueKey(Engine::Key::Space, true);
    Tick();
    EXPECT_EQ(first.calls, (std::vector<std::string>{"Jump:started", "Jump:performed"}));

    player.SetCallbacks(&second);
    // The key went down while the first receiver was set, yet its release is reported to the
    // second: notifications go to whoever is set when they occur.
    inputSystem.QueueKey(Engine::Key::Space, false);
    inputSystem.QueueGamepadButton(Engine::GamepadButton::North, true);
    Tick();
    EXPECT_EQ(first.calls.size(), 2u) << "the first receiver hears nothing more";
    EXPECT_EQ(second.calls, (std::vector<std::string>{"Jump:canceled", "Use:started", "Use:performed"}));

    // The release that follows would add a canceled entry for Use, so a count still at 3 proves
    // the removal. It also leaves no pointer to the two local receivers, which are destroyed
    // before the fixture.
    player.SetCallbacks(nullptr);
    inputSystem.QueueGamepadButton(Engine::GamepadButton::North, false);
    Tick();
    EXPECT_EQ(second.calls.size(), 3u);
}

TEST_F(PlayerInputActionsTest, DisposeDestroysTheDefinitionAndItsActions) {
    // Obtained before Dispose on purpose: a view of the player map that is still held must throw
    // once its definition is gone.
    auto player = actions.Player();
    actions.Dispose();
    EXPECT_EQ(actions.asset(), nullptr);
    EXPECT_THROW(player.Move(), std::logic_error);
    EXPECT_THROW(actions.Enable(), std::logic_error);
    inputSystem.QueueKey(Engine::Key::W, true);
    Tick(); // nothing left to evaluate
    // A second call has to be harmless.
    actions.Dispose();
}
