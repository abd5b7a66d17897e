#include "game/UI/PlayerInterfaceWorld.h"

#include "Player/FirstPersonController.h"
#include "Player/PlayerDie.h"

// Behind the death screen the caught player is still in the level until a button is pressed; nothing of the play
// may answer in the meantime, or a conversation or a door could start under the death screen.
TEST_F(PlayerInterfaceWorld, ACaughtPlayerCanNeitherMoveNorUseAnythingBehindTheDeathScreen) {
    auto* controller = player->GetComponent<Player::FirstPersonController>();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(controller->enabled());

    player->GetComponent<Player::PlayerDie>()->OnPlayerDie.Invoke();
    Tick();

    EXPECT_TRUE(Shown("DeathScreen"));
    EXPECT_FALSE(controller->enabled()) << "no walking, looking or using once caught";
    EXPECT_FALSE(Shown("UsableInfoPanel")) << "no prompt to use what the dead player aims at";
    EXPECT_FALSE(Shown("JournalButton"));
    EXPECT_FALSE(Shown("InventoryBar"));
}
