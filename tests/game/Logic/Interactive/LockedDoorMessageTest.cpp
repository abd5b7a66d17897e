/*
 * Tries the locked door of Room_1 without its key and checks the message that follows: how many
 * are shown, the text, and in Russian how long the panel stays. SetUp prepares the room, the
 * player, the progress record and the clock.
 */
#include "game/Subtitles/NarrationWorld.h"

#include "Logic/Interactive/ClosedDoor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// Room_1 with the game's player: its locked door, tried without the key.
class LockedDoorMessage : public NarrationWorld {
protected:
    void SetUp() override {
        LoadScene("Room_1");
        SpawnNarratingPlayer();
        ReadProgress();
        ResetClock();
    }
};

} // namespace

TEST_F(LockedDoorMessage, TheLockedDoorSaysWhyItStaysShutOncePerTry) {
    ReadProgress(); // a restart hands the record out again
    auto& door = Get<Logic::Interactive::ClosedDoor>("LockedDoor");
    door.Select();
    ASSERT_EQ(Traced("message_shown").size(), 1u);
    EXPECT_EQ(Traced("message_shown")[0]["key"], "Door_Locked");
    TickTo(0.55);
    EXPECT_TRUE(Speaking());
    EXPECT_EQ(MessageText(), "Locked. The key must be somewhere in this room.");
}

TEST_F(LockedDoorMessage, InRussianTheDoorSpeaksItsOwnClipAndText) {
    // The locale is set before the room is loaded a second time, since SetUp already loaded it
    // under the earlier locale.
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale{"ru"});
    LoadScene("Room_1");
    ReadProgress();
    ResetClock();
    Get<Logic::Interactive::ClosedDoor>("LockedDoor").Select();
    TickTo(0.55);
    EXPECT_EQ(MessageText(), "Заперто. Ключ должен быть где-то в этой комнате.");
    // The two checks bracket the close: still up at 2.2 s, gone by 2.6 s.
    TickTo(2.2);
    EXPECT_TRUE(PanelShown()) << "the Russian clip lasts 2 s";
    TickTo(2.6);
    EXPECT_FALSE(PanelShown());
}
