/*
 * Checks how device events end up in the flags and vectors of the player's input state, and how
 * that state governs the cursor lock. The fixture puts the state and a player input on one object,
 * so a queued event travels through the input system and the action map into the state during
 * Tick. With no controller present, a value changes only through input or through the test itself.
 */
#include "game/Player/PlayerWorld.h"

#include "input/Cursor.h"

#include <functional>

using Engine::InputSystem;

namespace {

/// The input state next to a player input playing the game's actions, with no controller consuming the flags.
class PlayerInputStateTest : public PlayerWorld {
protected:
    // The base class has already set the asset root, which the load below relies on. The default
    // map is named before the actions are handed over, and the pending starts run before a test
    // queues its first event.
    PlayerInputStateTest() {
        Engine::GameObject& object = Engine::GameObject::Create("Player");
        input = &object.AddComponent<Player::PlayerInputState>();
        playerInput = &object.AddComponent<Engine::PlayerInput>();
        playerInput->SetDefaultActionMap("Player");
        playerInput->SetActions(Engine::AssetDatabase::Load<Engine::InputActionAsset>("input/PlayerInputActions.json"));
        world.RunPendingStarts();
    }
};

} // namespace

TEST_F(PlayerInputStateTest, ButtonFlagsAreSetByAPressAndClearedByTheRelease) {
    struct Case {
        Engine::Key key;
        // A pointer to member lets one loop check a different flag for each key.
        bool Player::PlayerInputState::*flag;
    };
    const Case cases[] = {{Engine::Key::Space, &Player::PlayerInputState::jump},
                          {Engine::Key::F, &Player::PlayerInputState::use},
                          {Engine::Key::C, &Player::PlayerInputState::sitOrStand}};
    for (const Case& c : cases) {
        inputSystem.QueueKey(c.key, true);
        Tick();
        EXPECT_TRUE(input->*c.flag) << Engine::KeyNames().NameOf(c.key);
        // The flag is a state, not a pulse: it has to stay set for as long as the key is down.
        Tick(5);
        EXPECT_TRUE(input->*c.flag) << Engine::KeyNames().NameOf(c.key) << " held";
        inputSystem.QueueKey(c.key, false);
        Tick();
        EXPECT_FALSE(input->*c.flag) << Engine::KeyNames().NameOf(c.key) << " released";
    }
    EXPECT_FALSE(input->jump || input->use || input->sitOrStand);
}

TEST_F(PlayerInputStateTest, MoveKeepsItsValueUntilTheKeysChangeAndFallsToZeroWhenTheyAreLetGo) {
    inputSystem.QueueKey(Engine::Key::W, true);
    Tick();
    EXPECT_EQ(input->move, glm::vec2(0.0f, 1.0f));
    Tick(10);
    EXPECT_EQ(input->move, glm::vec2(0.0f, 1.0f));
    inputSystem.QueueKey(Engine::Key::LeftArrow, true); // the arrows take part in the same composite
    Tick();
    // Up and left together are (-1, 1), scaled to length 1: about (-0.7071, 0.7071).
    EXPECT_NEAR(input->move.x, -std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(input->move.y, std::sqrt(0.5f), 1e-5f);
    inputSystem.QueueKey(Engine::Key::W, false);
    inputSystem.QueueKey(Engine::Key::LeftArrow, false);
    Tick();
    EXPECT_EQ(input->move, glm::vec2(0.0f));
}

TEST_F(PlayerInputStateTest, WithLookInputFromDevicesOffPointerAndStickLeaveLookAlone) {
    input->cursorInputForLook = false;
    // A direct call still sets the look while the switch is off; only device input is held back.
    // The value (1, 2) serves as a marker that any device write would overwrite.
    input->LookInput({1.0f, 2.0f});
    inputSystem.QueuePointerDelta({40.0f, 40.0f});
    Tick();
    EXPECT_EQ(input->look, glm::vec2(1.0f, 2.0f));
    inputSystem.QueueGamepadStick(Engine::GamepadStick::Right, {0.8f, 0.0f});
    Tick(2);
    EXPECT_EQ(input->look, glm::vec2(1.0f, 2.0f));
    inputSystem.QueueGamepadStick(Engine::GamepadStick::Right, {0.0f, 0.0f});
    Tick();
    EXPECT_EQ(input->look, glm::vec2(1.0f, 2.0f)) << "not even the stick's release";

    input->cursorInputForLook = true;
    inputSystem.QueuePointerDelta({40.0f, 0.0f});
    Tick();
    // A pointer delta of 40 times the look factor of 0.05.
    EXPECT_EQ(input->look, glm::vec2(2.0f, 0.0f)) << "taken again once switched back on";
}

TEST_F(PlayerInputStateTest, PlayingHoldsThePointerAndLeavingTheLevelFreesIt) {
    Engine::Cursor& cursor = inputSystem.cursor();
    EXPECT_EQ(cursor.lockState(), Engine::CursorLockMode::Locked);
    EXPECT_TRUE(cursor.ShouldHoldPointer(true));
    EXPECT_FALSE(cursor.ShouldHoldPointer(false)) << "a window without focus never holds the pointer";

    // Focus changes apply the designer's choice, whatever the focus value.
    input->cursorLocked = false;
    // Each choice is paired with the opposite focus value, so a lock that simply followed the
    // focus would fail both checks.
    world.SendApplicationFocus(true);
    EXPECT_EQ(cursor.lockState(), Engine::CursorLockMode::None);
    input->cursorLocked = true;
    world.SendApplicationFocus(false);
    EXPECT_EQ(cursor.lockState(), Engine::CursorLockMode::Locked);

    world.Destroy(input->gameObject());
    // The lock is read after a full frame, once the destruction has been carried out.
    Tick();
    EXPECT_EQ(cursor.lockState(), Engine::CursorLockMode::None) << "the menu must get a free pointer";
}
