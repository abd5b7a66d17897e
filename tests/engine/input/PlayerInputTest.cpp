/*
 * Tests how PlayerInput turns device input into method calls on the components of its own object.
 * A test queues device events, runs a frame with Tick and then looks at what an InputReceiver
 * recorded, since queued events take effect in the frame. The fixture registers the types and sets
 * the asset root before a player loads its actions. Further tests cover the choice and switching
 * of control schemes, enabling and disabling, setup from a scene file, and worlds that have no
 * input module or lose it.
 */
#include "InputTestWorld.h"

#include "core/GameObject.h"
#include "data/AssetDatabase.h"
#include "data/EngineTypes.h"
#include "data/JsonDocument.h"
#include "data/SceneFiles.h"
#include "data/TypeRegistry.h"
#include "input/InputActionAsset.h"
#include "input/InputSystem.h"
#include "input/InputTypes.h"
#include "input/InputValue.h"
#include "input/PlayerInput.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

using Engine::GameObject;
using Engine::InputSystem;
using Engine::InputValue;
using Engine::PlayerInput;
using Engine::TouchPhase;

namespace {

/// Takes the messages a player input sends, as the game's input state does.
class InputReceiver : public Engine::Behaviour {
public:
    // Keeps the last value only, so a test sees the state after the frame and not how many
    // messages led there.
    void OnMove(InputValue value) { move = value.Get<glm::vec2>(); }
    // Called on press and on release alike. The flag tells the two apart, and the counter shows
    // that holding a button sends nothing more.
    void OnJump(InputValue value) {
        jump = value.isPressed();
        ++jumps;
    }
    // Takes no parameter, to show that a handler may leave the value out and is still called.
    void OnUse() { ++uses; }
    void OnSitOrStand(InputValue) { throw std::runtime_error("no crouching here"); }
    // Takes a bare vector instead of an InputValue, which is the one shape that must be skipped.
    // The counter has to stay 0.
    void OnLook(glm::vec2) { ++looks; }
    // Thrown as a plain value, not a std::exception: nothing may let it out of the frame.
    void OnTouch0(InputValue) { throw 42; }
    void OnTouch(InputValue value) { touching = value.isPressed(); }

    // Makes the handlers callable by name. The three shapes registered here behave differently:
    // one with an InputValue gets the value, one without parameters is just called, and one with
    // another argument is passed over with a warning.
    static void Describe(Engine::TypeBuilder<InputReceiver>& type) {
        type.Method("OnMove", &InputReceiver::OnMove)
            .Method("OnJump", &InputReceiver::OnJump)
            .Method("OnUse", &InputReceiver::OnUse)
            .Method("OnSitOrStand", &InputReceiver::OnSitOrStand)
            .Method("OnLook", &InputReceiver::OnLook)
            .Method("OnTouch0", &InputReceiver::OnTouch0)
            .Method("OnTouch", &InputReceiver::OnTouch);
    }

    glm::vec2 move{0.0f};
    bool jump = false;
    int jumps = 0;
    int uses = 0;
    int looks = 0;
    bool touching = false;
};

/// Counts its frames, to show that the frame goes on.
class FrameCounter : public Engine::Behaviour {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

class PlayerInputs : public InputTestWorld {
protected:
    // The asset root has to be set before MakePlayer, which loads the actions by a path relative
    // to it. The base class has already built the world and its input module when this body runs.
    PlayerInputs() {
        Engine::RegisterEngineTypes(Engine::TypeRegistry::Instance());
        Engine::RegisterInputTypes(Engine::TypeRegistry::Instance());
        Engine::TypeRegistry::Instance().Register<InputReceiver>("InputReceiver");
        Engine::AssetDatabase::SetRoot(QR_ASSETS_DIR);
    }
    // This body runs before the base class destroys the world, so the asset cache is emptied while
    // the players still exist.
    ~PlayerInputs() override { Engine::AssetDatabase::Clear(); }

    /// A player object with the game's actions, the "Player" map and, unless told, the default scheme choice.
    PlayerInput& MakePlayer(const std::string& scheme = "", bool neverSwitch = false) {
        GameObject& object = GameObject::Create("Player");
        // Each call points the member at the newest player's receiver. With two players, the first
        // one's receiver can no longer be reached through it.
        receiver = &object.AddComponent<InputReceiver>();
        PlayerInput& input = object.AddComponent<PlayerInput>();
        input.SetDefaultActionMap("Player");
        input.SetDefaultControlScheme(scheme);
        input.SetNeverAutoSwitchControlSchemes(neverSwitch);
        // The actions come last, when the map, the scheme and the switching rule are already set.
        // The scheme can be read straight after this call, with no frame in between.
        input.SetActions(Engine::AssetDatabase::Load<Engine::InputActionAsset>("input/PlayerInputActions.json"));
        return input;
    }

    // Null until MakePlayer has run. Tests that build their player another way must look the
    // receiver up themselves.
    InputReceiver* receiver = nullptr;

private:
};

} // namespace

TEST_F(PlayerInputs, MessagesReachTheComponentsOfItsObjectWhenActionsPerformAndCancel) {
    PlayerInput& input = MakePlayer();
    ASSERT_TRUE(input.actions());
    // Has the same handlers but sits on another object, so any message sent to the whole world
    // would raise its counter.
    InputReceiver& bystander = GameObject::Create("Bystander").AddComponent<InputReceiver>();

    inputSystem.QueueKey(Engine::Key::W, true);
    inputSystem.QueueKey(Engine::Key::Space, true);
    Tick();
    EXPECT_EQ(receiver->move, glm::vec2(0.0f, 1.0f));
    EXPECT_TRUE(receiver->jump);
    // Both keys stay down for three more frames, and the jump count must not grow with them.
    Tick(3);
    EXPECT_EQ(receiver->jumps, 1) << "one message per press";

    inputSystem.QueueKey(Engine::Key::W, false);
    inputSystem.QueueKey(Engine::Key::Space, false);
    Tick();
    EXPECT_EQ(receiver->move, glm::vec2(0.0f)) << "a released key set sends a zero vector";
    EXPECT_FALSE(receiver->jump);
    // One message for the press and one for the release.
    EXPECT_EQ(receiver->jumps, 2);
    EXPECT_EQ(bystander.jumps, 0) << "messages stay on the player's object";

    // A method without a parameter is called too; one that throws is logged and stops nothing else.
    inputSystem.QueueGamepadButton(Engine::GamepadButton::North, true);
    inputSystem.QueueKey(Engine::Key::C, true);
    inputSystem.QueueKey(Engine::Key::Space, true);
    // All three presses fall into one frame. The jump flag was false after the release, so finding
    // it true again proves that the throwing handler did not block the message for Space.
    Tick();
    EXPECT_EQ(receiver->uses, 1);
    EXPECT_TRUE(log.HasError("OnSitOrStand"));
    EXPECT_TRUE(receiver->jump);
}

TEST_F(PlayerInputs, AReceiverThrowingAnythingIsLoggedAndTheFrameGoesOn) {
    // The fixed scheme keeps scheme switching out of this test, which is about exceptions only.
    MakePlayer("KeyboardMouse", true);
    FrameCounter& counter = GameObject::Create("Counter").AddComponent<FrameCounter>();
    // This frame makes the counter 1 and the one with the touch makes it 2. A frame cut short by
    // the exception before the updates would leave it at 1.
    Tick();
    inputSystem.QueueTouch(1, TouchPhase::Began, {10.0f, 10.0f});
    ASSERT_NO_THROW(Tick());
    EXPECT_TRUE(log.HasError("InputReceiver on 'Player' failed in OnTouch0 with an unknown exception"));
    EXPECT_TRUE(receiver->touching) << "the messages after it in the same frame still go out";
    EXPECT_EQ(counter.updates, 2) << "and the frame's updates run";
}

TEST(PlayerInputWithoutInput, AWorldWithoutAnInputModuleIsOneClearErrorNotACrash) {
    LogCapture log;
    // A plain World has no InputSystem installed, unlike the world of the fixture.
    Engine::World world;
    std::string error;
    auto asset = Engine::InputActionAsset::FromJson(
        R"({"name": "A", "maps": [{"name": "Player", "id": "m", "actions": [{"name": "Jump", "type": "Button", "id": "j"}],
            "bindings": [{"path": "<Keyboard>/space", "action": "Jump", "id": "b"}]}]})",
        "input/a.json", error);
    ASSERT_TRUE(asset) << error;
    // Enabling alone is not what the test checks. The error is looked for after a frame, and it
    // names the action by map and action, "Player/Jump".
    asset->Enable();
    world.Tick(1.0 / 60);
    EXPECT_TRUE(log.HasError("Input action 'Player/Jump' was enabled in a world without an input module"));
    // Asking for the state must still work and answer false, as there is no device that could have
    // pressed it.
    EXPECT_FALSE(asset->FindAction("Player/Jump")->WasPressedThisFrame());

    GameObject& player = GameObject::Create("Player");
    // The player gets a bare pointer while the unique_ptr here keeps the ownership. The player
    // reports its own error, apart from the one for the action.
    player.AddComponent<PlayerInput>().SetActions(asset.get());
    world.Tick(1.0 / 60);
    EXPECT_TRUE(log.HasError("PlayerInput on 'Player' sends no input messages: the world has no input module"));
    asset->Disable();
}

TEST(PlayerInputWithoutInput, AnActionOutlivingItsInputModuleIsLeftSafely) {
    // Declared outside the block so that the asset outlives the world and its input module, which
    // end with the inner scope.
    std::unique_ptr<Engine::InputActionAsset> asset;
    {
        Engine::World world;
        world.Install(std::make_unique<InputSystem>());
        std::string error;
        asset = Engine::InputActionAsset::FromJson(
            R"({"name": "A", "maps": [{"name": "UI", "id": "m", "actions": [{"name": "Click", "type": "Button", "id": "c"}],
                "bindings": [{"path": "<Mouse>/leftButton", "action": "Click", "id": "b"}]}]})",
            "input/a.json", error);
        ASSERT_TRUE(asset) << error;
        asset->Enable();
        // One frame with the action enabled, so that the module has been at work with it before it
        // goes away.
        world.Tick(1.0 / 60);
    }
    // The action was enabled when its module went, so reading its state and disabling it now must
    // not reach for the destroyed module.
    EXPECT_FALSE(asset->FindAction("UI/Click")->WasPerformedThisFrame());
    asset->Disable();
    asset.reset(); // unregisters from nothing: the module is gone
}

TEST_F(PlayerInputs, AMessageMethodTakingSomethingElseIsSkippedWithAWarning) {
    MakePlayer();
    // Pointer movement drives the action behind OnLook, the handler with the unsuitable argument.
    inputSystem.QueuePointerDelta({4.0f, 0.0f});
    Tick();
    EXPECT_EQ(receiver->looks, 0);
    EXPECT_TRUE(log.HasWarning("InputReceiver.OnLook takes an argument other than InputValue"));
}

TEST_F(PlayerInputs, EachPlayerInputPlaysItsOwnCopyOfTheActions) {
    PlayerInput& first = MakePlayer();
    // Both players load the same asset path. If they shared one set of actions, enabling a map or
    // switching the scheme for one would change the other.
    PlayerInput& second = MakePlayer();
    ASSERT_TRUE(first.actions() && second.actions());
    EXPECT_NE(first.actions(), second.actions());
    // actionsAsset is the asset that was handed in, and actions is the player's own copy of it.
    EXPECT_NE(first.actions(), first.actionsAsset());
    EXPECT_TRUE(first.currentActionMap()->enabled());
    EXPECT_FALSE(first.actions()->FindActionMap("UI")->enabled()) << "only the default map plays";
}

TEST_F(PlayerInputs, StartsOnTheDefaultSchemeOrTheFirstWhoseDevicesAreThere) {
    EXPECT_EQ(MakePlayer().currentControlScheme(), "KeyboardMouse");
    EXPECT_EQ(MakePlayer("Mobile").currentControlScheme(), "Mobile");
    // An unknown scheme name is reported, and the choice then falls back to the one made for an
    // empty name.
    EXPECT_EQ(MakePlayer("Joystick").currentControlScheme(), "KeyboardMouse");
    EXPECT_TRUE(log.HasError("no control scheme 'Joystick'"));
}

TEST_F(PlayerInputs, SwitchesToTheSchemeOfTheDeviceUsedLast) {
    PlayerInput& input = MakePlayer();
    std::vector<std::string> changes;
    // The listener reads the scheme while it is being told, so the recorded names also prove that
    // the new scheme is already in place at that moment.
    input.controlsChanged.Add([&changes](PlayerInput& player) { changes.push_back(player.currentControlScheme()); });

    // The stick belongs to the Gamepad scheme: the switch comes before the actions read it.
    inputSystem.QueueGamepadStick(Engine::GamepadStick::Left, {0.0f, 1.0f});
    Tick();
    EXPECT_EQ(input.currentControlScheme(), "Gamepad");
    // The move arrives in the very frame of the switch, so the first push of the stick is not
    // lost.
    EXPECT_NEAR(receiver->move.y, 1.0f, 1e-5f);

    // A resting stick's noise is no use of the gamepad.
    inputSystem.QueueGamepadStick(Engine::GamepadStick::Left, {0.0f, 0.0f});
    inputSystem.QueueKey(Engine::Key::D, true);
    // The stick returns to rest in the same frame as D goes down. Only the key counts as use, so
    // the scheme goes to the keyboard and the move is (1, 0).
    Tick();
    EXPECT_EQ(input.currentControlScheme(), "KeyboardMouse");
    EXPECT_EQ(receiver->move, glm::vec2(1.0f, 0.0f));
    inputSystem.QueueGamepadStick(Engine::GamepadStick::Left, {0.05f, 0.0f});
    Tick();
    EXPECT_EQ(input.currentControlScheme(), "KeyboardMouse");

    // No scheme names the touchscreen: touching changes nothing.
    inputSystem.QueueTouch(1, TouchPhase::Began, {10.0f, 10.0f});
    Tick();
    EXPECT_EQ(input.currentControlScheme(), "KeyboardMouse");
    // Two real changes and nothing else: the noise, the touch and the repeated keyboard scheme
    // were not announced.
    EXPECT_EQ(changes, (std::vector<std::string>{"Gamepad", "KeyboardMouse"}));
}

TEST_F(PlayerInputs, WithAutomaticSwitchingOffTheSchemeStaysWhateverDeviceIsUsed) {
    PlayerInput& input = MakePlayer("Mobile", true);
    inputSystem.QueueKey(Engine::Key::W, true);
    inputSystem.QueueGamepadStick(Engine::GamepadStick::Left, {1.0f, 0.0f});
    Tick();
    EXPECT_EQ(input.currentControlScheme(), "Mobile");
    EXPECT_EQ(receiver->move, glm::vec2(0.0f)) << "keys and stick are bound for other schemes only";

    // The setting works on a running player. The next key press moves it off "Mobile", with no
    // need to set the actions again.
    input.SetNeverAutoSwitchControlSchemes(false);
    inputSystem.QueueKey(Engine::Key::S, true);
    Tick();
    EXPECT_EQ(input.currentControlScheme(), "KeyboardMouse");
}

TEST_F(PlayerInputs, SwitchingOffSendsTheRestingValuesSoNothingStaysHeld) {
    PlayerInput& input = MakePlayer();
    inputSystem.QueueKey(Engine::Key::W, true);
    inputSystem.QueueKey(Engine::Key::Space, true);
    Tick();
    ASSERT_EQ(receiver->move, glm::vec2(0.0f, 1.0f));
    input.SetEnabled(false);
    // Checked before another frame runs, so disabling has to send the resting values by itself.
    // Without them the game would go on walking and jumping with no player to stop it.
    EXPECT_EQ(receiver->move, glm::vec2(0.0f));
    EXPECT_FALSE(receiver->jump);
    Tick();
    // W was never queued as released, so the keyboard still holds it. Enabling the player picks
    // that state up, and the move returns without a new key event.
    input.SetEnabled(true);
    Tick();
    EXPECT_EQ(receiver->move, glm::vec2(0.0f, 1.0f)) << "the key still held counts again";
    EXPECT_EQ(input.currentControlScheme(), "KeyboardMouse");
}

TEST_F(PlayerInputs, WithoutAnAssetItWarnsOnceItStarts) {
    GameObject::Create("Player").AddComponent<PlayerInput>();
    // Starts the component without running a frame. The warning belongs to this moment because the
    // actions may still be set after the component was added.
    world.RunPendingStarts();
    EXPECT_TRUE(log.HasWarning("has no actions asset"));
}

TEST_F(PlayerInputs, ASceneFileSetsItUpByItsFieldNames) {
    std::string error;
    const auto scene = Engine::JsonDocument::Parse(R"json({"objects": [{"id": 1, "name": "Player", "components": [
        {"type": "InputReceiver"},
        {"type": "PlayerInput", "actions": "input/PlayerInputActions.json", "defaultActionMap": "Player",
         "defaultControlScheme": "Mobile", "neverAutoSwitchControlSchemes": true}]}]})json",
                                                   "scenes/Test.json", error);
    ASSERT_TRUE(scene) << error;
    // The builder captures the parsed document by reference, so the document must live until
    // LoadSceneNow has returned.
    world.SetSceneBuilder([&scene](Engine::Scene& built) { return Engine::SceneFiles::Build(built, *scene); });
    ASSERT_TRUE(world.LoadSceneNow("Test"));
    // The scene built the player, not MakePlayer, so the fixture's receiver is null and both
    // components are found by type.
    auto* input = world.FindObjectOfType<PlayerInput>();
    ASSERT_TRUE(input);
    EXPECT_EQ(input->currentControlScheme(), "Mobile");
    EXPECT_TRUE(input->neverAutoSwitchControlSchemes());
    // Both buttons are on the gamepad, yet under "Mobile" only north has a binding that reaches a
    // handler. With switching off, pressing them must not bring in the Gamepad scheme either.
    inputSystem.QueueGamepadButton(Engine::GamepadButton::South, true);
    inputSystem.QueueGamepadButton(Engine::GamepadButton::North, true);
    Tick();
    EXPECT_EQ(input->currentControlScheme(), "Mobile");
    EXPECT_EQ(world.FindObjectOfType<InputReceiver>()->uses, 1);
    EXPECT_EQ(world.FindObjectOfType<InputReceiver>()->jumps, 0) << "jump on the south button is for Gamepad only";
    // Covers the load as well: a field name or value in the scene text that logs an error would
    // show up here.
    EXPECT_EQ(log.ErrorCount(), 0);
}
