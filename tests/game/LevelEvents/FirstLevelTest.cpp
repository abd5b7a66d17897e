/*
 * Plays the first level twice over: once in a fixture world with services put together by hand,
 * and once through the whole game from its menu. In the first, the player aims and uses things
 * while a separate capsule is pushed against doors and through the checkpoint. The steps build on
 * each other: the door must open before the checkpoint can be reached, and the key must be taken
 * before the lock can be opened. The second moves a tagged box straight into the trigger volumes
 * and reads the trace and the stored progress.
 */
#include "game/Logic/Interactive/InteractionWorld.h"

#include "Infrastructure/Services/NotesService.h"
#include "Infrastructure/Services/SaveLoadService.h"
#include "Logic/Interactive/ClosedDoor.h"
#include "Logic/Interactive/Door.h"
#include "data/PlayerPrefs.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterController.h"
#include "support/RealGame.h"

#include <filesystem>
#include <string>

#include <unistd.h>

using Logic::Interactive::ClosedDoor;
using Logic::Interactive::Door;

namespace {

/// Room_1 as the designer made it, with a player put together from the game's interface templates and the save
/// service storing into a private folder. A separate walker capsule, tagged as the player, stands in for the
/// player's body.
class FirstLevel : public InteractionWorld {
protected:
    FirstLevel() : InteractionWorld(QR_ASSETS_DIR, "data/catalogues.json#1") {
        // The process id keeps test processes that run at the same time from sharing a save
        // folder.
        _folder = std::filesystem::temp_directory_path() / ("quietrooms-first-level-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
        Engine::PlayerPrefs::Load(_folder);
        using namespace Infrastructure::Services;
        auto saves = std::make_shared<SaveLoadService>(*factory);
        // Nothing has been loaded from a save at this point, so the service starts with an empty
        // progress.
        saves->SetProgress(std::make_shared<Infrastructure::Data::PlayerProgress>());
        ServiceLocator::Container().RegisterService<ISaveLoadService>(saves);
        // The level's notes go into the journal, as in the game.
        ServiceLocator::Container().RegisterService<NotesService>(
            std::make_shared<NotesService>(Engine::AssetDatabase::Load<NoteList>("data/catalogues.json#2")));
        // Makes the inventory take part in saving. It is handed over as a raw pointer, so the
        // factory gets no share in its ownership.
        factory->AddProgressSaver(inventory.get());
    }
    ~FirstLevel() override {
        // The preferences are let go before their folder is removed; the base destructor runs only
        // after this body.
        Engine::PlayerPrefs::Unload();
        std::filesystem::remove_all(_folder);
    }

    void SetUp() override {
        LoadScene("Room_1");
        SpawnGamePlayer();
        // The light switch has the player remark on the room, which the game's player says through its shower.
        Engine::Template* shower = Engine::Resources::Load("MessageShower");
        // The shower is placed under the Hud, so the player's interface has to be spawned first.
        // Its pending start is then run before ReadProgress.
        ASSERT_TRUE(shower && Engine::Instantiate(*shower, &Find("Hud").transform()));
        world.RunPendingStarts();
        ReadProgress();
    }

    /// Aims from `from` at `at` and uses what the panel then names.
    std::string UseAt(const glm::vec3& from, const glm::vec3& at) {
        Aim(from, at);
        // The panel follows the aim on a tick. Its text is read before Use, since using the object
        // can change what is shown; a hidden panel gives an empty string.
        Tick();
        const std::string shown = Find("UsablePanel").activeSelf() ? TextOf("NameText") : "";
        Use();
        return shown;
    }
    /// Walks the capsule straight along +Z to `z`, 6 m/s.
    void WalkTo(Engine::CharacterController& walker, float z) {
        // Ends within 5 cm of the target or after 600 frames, so a blocked walker returns normally
        // and the caller must check where it stands. From z 2.0 to 3.0 takes ten steps of 0.1 m. A
        // blocked walk lets the full 600 ticks pass, ten seconds at 6 m/s.
        for (int frame = 0; frame < 600 && walker.transform().position().z < z - 0.05f; ++frame) {
            // The small downward part keeps the capsule pressed to the floor while it moves.
            walker.Move({0.0f, -0.01f, 0.1f});
            Tick();
        }
    }

private:
    std::filesystem::path _folder;
};

} // namespace

TEST_F(FirstLevel, TheFirstLevelIsPlayedThroughItsSwitchDoorsKeyAndCheckpoint) {
    EXPECT_EQ(player->transform().position(), Find("InitialPoint").transform().position());

    EXPECT_EQ(UseAt({-2.5f, 1.6f, 0.0f}, {-3.95f, 1.3f, 0.0f}), "Light switch");
    EXPECT_TRUE(Find("CeilingLamp").activeSelf());

    Engine::GameObject& body = Engine::GameObject::Create("Walker");
    // The tag is what makes trigger volumes treat this capsule as the player.
    body.SetTag("Player");
    body.transform().SetPosition({0.0f, 0.02f, 2.0f});
    auto& walker = body.AddComponent<Engine::CharacterController>();
    walker.SetCenter({0.0f, 1.0f, 0.0f});
    WalkTo(walker, 3.0f);
    // The first walk stays short of the door at z 4; this one runs into it and uses up its frame
    // limit.
    WalkTo(walker, 5.0f);
    EXPECT_LT(walker.transform().position().z, 3.6f) << "the closed door stops the walker";

    EXPECT_EQ(UseAt({0.0f, 1.6f, 2.4f}, {0.0f, 1.2f, 4.0f}), "Door");
    Seconds(1.0);
    EXPECT_TRUE(Get<Door>("Door").IsOpen());
    WalkTo(walker, 7.0f);
    // WalkTo stops once z reaches 6.95, so 6.9 leaves a small margin below that.
    EXPECT_GT(walker.transform().position().z, 6.9f) << "through the open doorway and the checkpoint";
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("Progress")) << "the checkpoint saved";

    EXPECT_EQ(UseAt({2.8f, 1.6f, 7.0f}, {2.8f, 0.8f, 8.0f}), "Room key");
    EXPECT_EQ(TextOf("ItemName"), "Room key");
    // Using the key only opens its view; this button is what moves it into the inventory.
    ASSERT_TRUE(Click("PutToInventoryButton"));
    EXPECT_FALSE(Find("RoomKey").activeSelf());
    ASSERT_EQ(inventory->Inventory.size(), 1u);

    WalkTo(walker, 12.0f);
    EXPECT_LT(walker.transform().position().z, 11.6f) << "the locked door stops the walker";
    EXPECT_EQ(UseAt({0.0f, 1.6f, 10.5f}, {0.0f, 1.2f, 12.0f}), "Heavy door");
    EXPECT_EQ(Traced("lock_opened").size(), 1u);
    EXPECT_TRUE(inventory->Inventory.empty()) << "the key was spent on the lock";
    // The lock's component is removed after the call that opened it, so a tick has to pass before
    // the lookup gives null. The first use was spent on the lock, and the second one opens the
    // door.
    Tick();
    EXPECT_EQ(Find("LockedDoor").GetComponent<ClosedDoor>(), nullptr) << "the opened lock has taken itself off";
    EXPECT_EQ(UseAt({0.0f, 1.6f, 10.5f}, {0.0f, 1.2f, 12.0f}), "Heavy door") << "the same aim offers the door";
    Seconds(1.2);
    EXPECT_TRUE(Get<Door>("LockedDoor").IsOpen());
    WalkTo(walker, 14.0f);
    EXPECT_GT(walker.transform().position().z, 13.9f);
    EXPECT_EQ(log.ErrorCount(), 0);
}

namespace {

class FirstLevelFlow : public RealGame {};

} // namespace

TEST_F(FirstLevelFlow, TheCheckpointSavesOnEveryEntryAndTheExitLeadsToTheSecondLevel) {
    StartGame();
    WaitForScene("Menu");
    ASSERT_TRUE(Click("NewGameButton"));
    WaitForScene("Room_1");

    Engine::GameObject& visitor = Engine::GameObject::Create("Visitor");
    visitor.SetTag("Player");
    visitor.transform().SetPosition({3.0f, 1.0f, -3.0f});
    auto& body = visitor.AddComponent<Engine::BoxCollider>();
    // A kinematic box is placed by position alone, so it can jump between volumes without walking
    // or being stopped by doors.
    body.SetSize({0.5f, 1.8f, 0.5f});
    body.SetKinematic(true);
    Ticks(2);
    // Counts `game_saved` lines in the whole trace on each call; a comparison adds 1 when true and
    // 0 when false.
    const auto saves = [this] {
        int count = 0;
        for (const nlohmann::json& line : TraceLines())
            count += line["event"] == "game_saved";
        return count;
    };
    // Saves made before the visitor moves are taken as the base, so the test does not depend on
    // how many there were.
    const int before = saves();

    for (int entry = 1; entry <= 2; ++entry) {
        visitor.transform().SetPosition({0.0f, 1.0f, 6.0f});
        Ticks(2);
        EXPECT_EQ(saves(), before + entry);
        // The volume raises on entry, so the visitor has to leave before it can enter again. The
        // two ticks after each move let the entry or exit be noticed. The count is then before + 1
        // and before + 2.
        visitor.transform().SetPosition({3.0f, 1.0f, 8.0f});
        Ticks(2);
    }
    EXPECT_EQ(StoredProgress()["GameProgress"]["CurrentScene"], "Room_1");

    visitor.transform().SetPosition({0.0f, 1.0f, 16.0f});
    WaitForScene("Room_2");
}
