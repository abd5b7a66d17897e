#include "LevelPlaythrough.h"

#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Logic/Interactive/ClosedDoor.h"
#include "Logic/Interactive/Door.h"
#include "Player/FirstPersonController.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "input/InputSystem.h"
#include "physics/CharacterController.h"
#include "support/LogCapture.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

using Engine::InputSystem;
using Infrastructure::Services::ServiceLocator;
using Logic::Interactive::ClosedDoor;
using Logic::Interactive::Door;

namespace {

/// The new game played through Room_1 by keyboard and mouse alone: through the first door, the key from the table,
/// the locked door unlocked and opened, and back into the checkpoint, which stores the spent key.
using FirstLevelScenario = LevelPlaythrough;

} // namespace

TEST_F(FirstLevelScenario, TheKeyFromTheTableOpensTheLockedDoorAndTheCheckpointStoresItSpent) {
    LogCapture log;
    const int savesAtStart = Count("game_saved");

    // The first door closes the hall; it opens to a plain use.
    ASSERT_TRUE(WalkTo(0.0f, 2.4f)) << "at " << Feet().x << ", " << Feet().z;
    ASSERT_TRUE(UseAt({0.0f, 1.2f, 4.0f}, "Door"));
    EXPECT_EQ(Count("used", "object", "Door"), 1);
    EXPECT_EQ(Count("door_swing_started", "door", "Door"), 1);
    Seconds(1.0);
    EXPECT_TRUE(Get<Door>("Door").IsOpen());

    // Through the doorway and the checkpoint to the table.
    ASSERT_TRUE(WalkTo(0.0f, 5.0f)) << "the open doorway lets the player through";
    ASSERT_TRUE(WalkTo(2.8f, 7.0f)) << "at " << Feet().x << ", " << Feet().z;
    EXPECT_EQ(Count("game_saved"), savesAtStart + 1) << "crossing the checkpoint saves";

    ASSERT_TRUE(UseAt({2.8f, 0.8f, 8.0f}, "RoomKey"));
    EXPECT_EQ(Count("used", "object", "RoomKey"), 1);
    EXPECT_EQ(Count("item_inspected", "object", "RoomKey"), 1);
    ASSERT_TRUE(Click("PutToInventoryButton"));
    Ticks(2);
    EXPECT_FALSE(Find("RoomKey").activeSelf()) << "the key has left the table";
    EXPECT_EQ(Count("item_taken"), 1);

    // The locked door: the first use spends the key on the lock, the second swings it open.
    ASSERT_TRUE(WalkTo(0.0f, 10.5f)) << "at " << Feet().x << ", " << Feet().z;
    ASSERT_TRUE(UseAt({0.0f, 1.2f, 12.0f}, "LockedDoor"));
    EXPECT_EQ(Count("lock_opened", "door", "LockedDoor"), 1);
    EXPECT_EQ(Count("item_used"), 1);
    EXPECT_EQ(Count("door_swing_started", "door", "LockedDoor"), 0) << "unlocking does not yet open it";

    // The opened lock takes itself off, and the door behind it answers the next press without a look away.
    Ticks(2);
    EXPECT_EQ(Find("LockedDoor").GetComponent<ClosedDoor>(), nullptr);
    ASSERT_TRUE(Aimed("LockedDoor")) << "the aim went on from the lock to the door";
    Tap(Engine::Key::F);
    EXPECT_EQ(Count("door_swing_started", "door", "LockedDoor"), 1);
    Seconds(1.5);
    EXPECT_TRUE(Get<Door>("LockedDoor").IsOpen());

    // Through the open door, then back into the checkpoint.
    ASSERT_TRUE(WalkTo(0.0f, 13.5f)) << "the unlocked door lets the player through; at " << Feet().z;
    const int savesBefore = Count("game_saved");
    ASSERT_TRUE(WalkTo(0.0f, 6.0f)) << "at " << Feet().x << ", " << Feet().z;
    EXPECT_EQ(Count("game_saved"), savesBefore + 1);
    EXPECT_EQ(world->activeScene().name(), "Room_1") << "the level exit was never reached";

    const nlohmann::json game = StoredProgress()["GameProgress"];
    EXPECT_EQ(game["CurrentScene"], "Room_1");
    const nlohmann::json& items = game["SavedItems"];
    const auto key =
        std::find_if(items.begin(), items.end(), [](const nlohmann::json& item) { return item["Id"] == 1; });
    ASSERT_NE(key, items.end()) << game.dump();
    EXPECT_EQ((*key)["ItemStatus"], 2) << "the key is stored as used";
    const nlohmann::json& levels = game["PositionOnLevels"];
    const auto room = std::find_if(levels.begin(), levels.end(),
                                   [](const nlohmann::json& level) { return level["LevelName"] == "Room_1"; });
    ASSERT_NE(room, levels.end()) << game.dump();
    const nlohmann::json& position = (*room)["Position"];
    EXPECT_NEAR(position["X"].get<float>(), 0.0f, 0.5f) << game.dump();
    EXPECT_NEAR(position["Z"].get<float>(), 6.0f, 1.5f) << "saved where the checkpoint was entered";
    EXPECT_NEAR(position["Y"].get<float>(), 0.0f, 0.2f) << "standing on the floor";
    EXPECT_EQ(log.ErrorCount(), 0);
}
