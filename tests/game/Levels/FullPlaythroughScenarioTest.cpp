#include "LevelRoute.h"

#include "Logic/CodeLock.h"
#include "UI/CodeLockPanel.h"
#include "localization/LocalizeStringEvent.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "support/LogCapture.h"

#include <glm/glm.hpp>

#include <string>

namespace {

/// The whole game as a first-time player meets it, from the menu's New Game to the menu again: the house's
/// ground floor, the cellar, a death at the stranger's hands with the restart from the last save, and the way out.
/// Every place is found through the objects of the levels; every wait is for what the game traced.
using FullPlaythrough = LevelRoute;

} // namespace

TEST_F(FullPlaythrough, FromTheMenuThroughTheHouseAndTheCellarBackToTheMenu) {
    LogCapture log;

    // The bedroom at night: the prompt points at the switch, and the switch lights the room.
    EXPECT_TRUE(Find("TutorialPrompt").activeSelf());
    EXPECT_FALSE(Find("CeilingLamp").activeSelf());
    const glm::vec3 lightSwitch = At("LightSwitch");
    const glm::vec3 fromSwitch = Feet() - lightSwitch;
    ASSERT_TRUE(WalkTo(lightSwitch + glm::normalize(glm::vec3(fromSwitch.x, 0.0f, fromSwitch.z)) * 1.4f)) << Where();
    ASSERT_TRUE(UseAt(lightSwitch, "LightSwitch"));
    EXPECT_TRUE(Find("CeilingLamp").activeSelf());
    EXPECT_EQ(Find("TutorialPromptText").GetComponent<Engine::LocalizeStringEvent>()->tableEntryReference(),
              "Tutorial_Explore")
        << "once the switch is found the prompt tells how to use things";

    // The note on the wall gives the first task.
    ASSERT_TRUE(WalkTo(InFrontOf("WelcomeNote", 1.05f))) << Where();
    ASSERT_TRUE(UseAt(At("WelcomeNote"), "WelcomeNote"));
    ASSERT_TRUE(TickUntilAll(
        {{{"event", "note_taken"}, {"id", 1}}, {{"event", "message_shown"}, {"key", "Quest_Cabinet_Added"}}}));

    // Into the hall through its checkpoint, which stores the cabinet lock's code; the prompt stays in the bedroom.
    OpenAndPass("Door", "HallWall2", 1.0f);
    EXPECT_FALSE(Find("TutorialPrompt").activeSelf());
    ASSERT_TRUE(WalkTo(At("SaveCheckpoint"))) << Where();
    ASSERT_TRUE(TickUntil({{"event", "game_saved"}}));
    const std::string code = StoredProgress()["GameProgress"]["Code"];
    ASSERT_EQ(code.size(), 4u);
    SCOPED_TRACE("code " + code);
    EXPECT_EQ(Digits(), code) << "the torn page shows the code once it is saved";

    // The key from the dining table opens the locked door; someone is heard walking below on the way.
    ASSERT_TRUE(WalkTo(At("RoomKey") - glm::vec3(0.0f, 0.0f, 1.0f))) << Where();
    ASSERT_TRUE(UseAt(At("RoomKey"), "RoomKey"));
    ASSERT_TRUE(Click("PutToInventoryButton"));
    ASSERT_TRUE(TickUntil({{"event", "item_taken"}, {"id", 1}}));
    const glm::vec3 lockedDoorway = Doorway("StairWall2");
    ASSERT_TRUE(WalkTo(lockedDoorway - glm::vec3(0.0f, 0.0f, 1.5f))) << Where();
    EXPECT_FALSE(Find("StrangerHeardTrigger").activeSelf()) << "the steps below were set off on the way";
    ASSERT_TRUE(UseAt(lockedDoorway + glm::vec3(0.0f, 1.2f, 0.0f), "LockedDoor"));
    ASSERT_TRUE(TickUntil({{"event", "lock_opened"}, {"door", "LockedDoor"}}));
    OpenAndPass("LockedDoor", "StairWall2", 1.0f);

    // The last save upstairs, with the key spent, then down the stairs.
    ASSERT_TRUE(WalkTo(At("StairHallCheckpoint"))) << Where();
    ASSERT_TRUE(TickUntil({{"event", "game_saved"}}));
    const glm::vec3 stairsDown = At("LevelExit");
    ASSERT_TRUE(
        HoldWalkingTowards([&] { return stairsDown; }, [&] { return world->activeScene().name() != "Room_1"; }));
    WaitForScene("Room_2");
    TakePlayer();

    // The cellar: at the foot of the stairs the key is missed, then the player walks into the stranger's sight
    // and is caught.
    ASSERT_TRUE(WalkTo(At("KeyCheckTrigger"))) << Where();
    ASSERT_TRUE(TickUntil({{"event", "message_shown"}, {"key", "Room2_KeySpent"}}))
        << "the record holds the key as spent in the lock upstairs";
    // Up to a few metres from it, then still, facing it, until it turns and sees the player.
    bool walking = false;
    ASSERT_TRUE(TickUntil([&] {
        if (NewLineWith({{"event", "enemy_saw_player"}}))
            return true;
        const glm::vec3 stranger = At("Stranger") + glm::vec3(0.0f, 1.6f, 0.0f);
        const bool far = glm::length(glm::vec2(stranger.x - Feet().x, stranger.z - Feet().z)) > 3.0f;
        if (far != walking) {
            walking = far;
            Input().QueueKey(Engine::Key::W, walking);
        }
        Input().QueuePointerDelta(TurnToward(stranger, 0.5f));
        return false;
    })) << Where()
        << "; " << EnemyEvents();
    Input().QueueKey(Engine::Key::W, false);
    // Frozen in the stranger's sight until it comes.
    ASSERT_TRUE(TickUntil({{"event", "player_caught"}})) << Where() << "; " << EnemyEvents();
    ASSERT_TRUE(TickUntil({{"event", "player_died"}}, 60));
    ASSERT_TRUE(TickUntil([&] { return Click("RestartButton"); }, 600));

    // The last save was upstairs: the restart goes back there, with the code on the torn page.
    WaitForScene("Room_1");
    TakePlayer();
    EXPECT_EQ(StoredProgress()["GameProgress"]["CurrentScene"], "Room_1");
    EXPECT_EQ(Digits(), code);
    OpenAndPass("LockedDoor", "StairWall2", -1.0f);
    ASSERT_TRUE(WalkTo(InFrontOf("CodeNote", 1.35f))) << Where();
    ASSERT_TRUE(UseAt(At("CodeNote"), "CodeNote"));
    ASSERT_TRUE(TickUntil({{"event", "note_taken"}, {"id", 2}}));
    ASSERT_TRUE(Click("CodeNoteCloseButton"));

    // The code lock by the cabinet, dialled with the arrow keys, opens the cabinet.
    ASSERT_TRUE(WalkTo(InFrontOf("CabinetCodeLock", 1.35f))) << Where();
    ASSERT_TRUE(UseAt(At("CabinetCodeLock"), "CabinetCodeLock"));
    ASSERT_TRUE(Find("CabinetCodeLock").GetComponent<UI::CodeLockPanel>()->IsOpen());
    DialCode(code);
    ASSERT_TRUE(TickUntil({{"event", "code_lock_opened"}}, 10));
    Tap(Engine::Key::Escape, 2);
    ASSERT_TRUE(TickUntil({{"event", "door_swing_ended"}, {"door", "CabinetDoor"}, {"open", true}}));

    // Down again.
    OpenAndPass("LockedDoor", "StairWall2", 1.0f);
    ASSERT_TRUE(
        HoldWalkingTowards([&] { return stairsDown; }, [&] { return world->activeScene().name() != "Room_1"; }));
    WaitForScene("Room_2");
    TakePlayer();

    // The survivor in the closet, talked to while the stranger walks the storage.
    ASSERT_TRUE(StrangerNear("StrangerPoint2")) << "the stranger never walked into the storage";
    const glm::vec3 survivor = At("SurvivorVoice");
    ASSERT_TRUE(WalkTo(survivor - glm::vec3(1.2f, 0.0f, 0.0f))) << Where();
    ASSERT_TRUE(LookAt(survivor, 0.5f));
    Ticks(2);
    Tap(Engine::Key::F, 2);
    ASSERT_TRUE(TickUntil({{"event", "dialogue_answers_shown"}})) << "using the survivor starts the conversation";
    Input().QueueKey(Engine::Key::UpArrow, true);
    Ticks(3);
    Tap(Engine::Key::F, 2);
    Input().QueueKey(Engine::Key::UpArrow, false);
    ASSERT_TRUE(TickUntil({{"event", "dialogue_completed"}}));
    Seconds(1.5);
    EXPECT_TRUE(Get<Logic::Interactive::Door>("SurvivorDoor").IsOpen()) << "the answer opened the closet";
    EXPECT_GT(Get<Engine::MeshRenderer>("Survivor").material().GetFloat(Engine::Material::DISSOLVE_PARAMETER), 0.3f)
        << "and the figure in it fades";
    EXPECT_EQ(StoredProgress()["GameProgress"]["CompletedDialogues"], nlohmann::json::array({200}))
        << "the end of the conversation saves";

    // Out, once the stranger is away in the storage again: the game is over and the menu offers a new one.
    ASSERT_TRUE(StrangerNear("StrangerPoint2"));
    const glm::vec3 exit = At("LevelExit");
    ASSERT_TRUE(HoldWalkingTowards([&] { return exit; }, [&] { return world->activeScene().name() != "Room_2"; }));
    WaitForScene("Menu");
    ASSERT_TRUE(TickUntil({{"event", "progress_reset"}}, 0)) << "the last exit resets the game";
    EXPECT_EQ(Count("player_caught"), 1) << "one death on the way";
    EXPECT_EQ(StoredProgress()["GameProgress"]["CurrentScene"], "Room_1");
    EXPECT_EQ(log.ErrorCount(), 0);
}
