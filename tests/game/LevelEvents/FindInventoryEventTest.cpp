/*
 * Checks how a component that looks for one item in the player's inventory reports a find, a miss
 * and a find restored from a save. The fixture puts the player into Room_1, then swaps in a
 * one-object scene holding the component and listens to its three events. A test fills the
 * inventory or the progress, calls ReadProgress, runs FindItem and compares the names in `raised`
 * with the message keys from the trace. Anything that should count as restored has to be in
 * `progress` before ReadProgress.
 */
#include "game/Subtitles/NarrationWorld.h"

#include "LevelEvents/FindInventoryEvent.h"
#include "StaticData/ItemData.h"
#include "data/JsonDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// A check for the room key beside Room_1's player, with a message for each outcome.
class InventoryCheck : public NarrationWorld {
protected:
    void SetUp() override {
        LoadScene("Room_1");
        SpawnNarratingPlayer();
        std::string error;
        auto scene = Engine::JsonDocument::Parse(R"({"objects": [{"id": "check", "name": "Check", "components": [
          {"type": "FindInventoryEvent", "FindedItem": "data/items.json#1",
           "FindedMessage": {"Clip": "audio/voice/sample_intro_3.ogg", "MessageKey": "Game_Saved"},
           "NotFindedMessage": {"Clip": "audio/voice/door_locked.ogg", "MessageKey": "Door_Locked"}}]}]})",
                                                 "test scene", error);
        ASSERT_TRUE(scene) << error;
        // The lambda holds its own share of the parsed document, so the builder can still use it
        // after SetUp has returned.
        world.SetSceneBuilder([scene](Engine::Scene& built) { return Engine::SceneFiles::Build(built, *scene); });
        ASSERT_TRUE(world.LoadSceneNow("Checks"));
        check = &Get<FindInventoryEvent>("Check");
        // The three events write into one list, so a test sees their order relative to each other
        // as well as their number. The name is copied into the listener because the loop's
        // bindings are gone by the time an event is raised.
        for (auto [event, name] : {std::pair{&check->OnFinded, "found"}, std::pair{&check->OnNotFinded, "missing"},
                                   std::pair{&check->OnLoaded, "loaded"}})
            event->AddListener([this, name = std::string(name)] { raised.push_back(name); });
    }

    // The message keys of the traced `message_shown` lines; an empty result means that nothing was
    // said.
    std::vector<std::string> Said() const {
        std::vector<std::string> keys;
        for (const nlohmann::json& line : Traced("message_shown"))
            keys.push_back(line["key"]);
        return keys;
    }
    // The same asset reference that both scenes give as FindedItem, so what a test adds is the
    // item the component looks for.
    StaticData::ItemData* Key() { return Engine::AssetDatabase::Load<StaticData::ItemData>("data/items.json#1"); }

    // Belongs to the scene SetUp loads. The hall test loads another scene and therefore looks up
    // its own component.
    FindInventoryEvent* check = nullptr;
    std::vector<std::string> raised;
    // AddItem takes an event as its second argument; no listener is attached to this one.
    Engine::SceneEvent<> offered;
};

} // namespace

TEST_F(InventoryCheck, AMissingItemIsSaidAndChangesNothing) {
    ReadProgress();
    check->FindItem();
    EXPECT_EQ(raised, (std::vector<std::string>{"missing"}));
    EXPECT_EQ(Said(), (std::vector<std::string>{"Door_Locked"}));
    // A miss leaves the search open, so a later FindItem looks again.
    EXPECT_TRUE(check->NeedFind());
}

TEST_F(InventoryCheck, AFoundItemIsUsedUpAndEveryLaterCheckSucceeds) {
    ReadProgress();
    inventory->AddItem(Key(), offered);
    check->FindItem();
    EXPECT_FALSE(inventory->CheckPresenceItem(Key())) << "the item is used";
    EXPECT_FALSE(check->NeedFind());
    // The inventory no longer holds the key here, so this second success can come only from the
    // component remembering the first one.
    check->FindItem();
    EXPECT_EQ(raised, (std::vector<std::string>{"found", "found"}));
    EXPECT_EQ(Said(), (std::vector<std::string>{"Game_Saved", "Game_Saved"}));
}

TEST_F(InventoryCheck, AKeptItemStaysCarriedAndTheCheckFollowsIt) {
    check->KeepItem = true;
    ReadProgress();
    check->FindItem();
    EXPECT_EQ(raised, (std::vector<std::string>{"missing"}));
    inventory->AddItem(Key(), offered);
    check->FindItem();
    // With the key still carried, a repeated check raises "found" and speaks again.
    check->FindItem();
    EXPECT_EQ(raised, (std::vector<std::string>{"missing", "found", "found"}));
    EXPECT_EQ(Said(), (std::vector<std::string>{"Door_Locked", "Game_Saved", "Game_Saved"}));
    EXPECT_TRUE(inventory->CheckPresenceItem(Key())) << "the player keeps it";
    // The absence of an `item_used` line shows that the find did not spend the key, even for a
    // moment.
    EXPECT_TRUE(Traced("item_used").empty());
    EXPECT_FALSE(check->NeedFind());

    // Saved as taken, not used: the next load does not count it as found until the check runs again.
    Infrastructure::Data::PlayerProgress saved;
    inventory->SaveProgress(saved);
    // This has to stop the test on a wrong size, because the next line reads element 0.
    ASSERT_EQ(saved.GameProgress.SavedItems.size(), 1u);
    EXPECT_EQ(saved.GameProgress.SavedItems[0].ItemStatus, Infrastructure::Data::ItemStatus::Taken);
}

// The hall's key check as the first level places it: walking in with the key says that it fits, and keeps it for the
// locked door.
TEST_F(InventoryCheck, TheHallsKeyCheckSaysTheKeyFitsAndLeavesItCarried) {
    // The scene gives no NotFindedMessage, which is why the check without the key stays silent.
    // The trigger's call to FindItem is part of the data, but the test calls the method directly
    // and moves no body into the box.
    std::string error;
    auto scene = Engine::JsonDocument::Parse(R"({"objects": [
      {"id": "keyCheck", "name": "KeyCheck", "layer": "Ignore Raycast", "position": [0, 1, 10.6], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 0.6]},
        {"type": "TriggerEnterEvent", "OnTrigger": [{"target": "#keyCheck/FindInventoryEvent", "method": "FindItem"}]},
        {"type": "FindInventoryEvent", "FindedItem": "data/items.json#1", "KeepItem": true,
         "FindedMessage": {"Clip": "audio/voice/key_check_carried.ogg", "MessageKey": "Key_Check_Carried"}}]}]})",
                                             "key check scene", error);
    ASSERT_TRUE(scene) << error;
    world.SetSceneBuilder([scene](Engine::Scene& built) { return Engine::SceneFiles::Build(built, *scene); });
    ASSERT_TRUE(world.LoadSceneNow("KeyCheck"));
    auto& keyCheck = Get<FindInventoryEvent>("KeyCheck");
    EXPECT_TRUE(keyCheck.KeepItem);
    ReadProgress();
    keyCheck.FindItem();
    EXPECT_TRUE(Said().empty()) << "without the key it says nothing: the locked door says why";
    inventory->AddItem(Key(), offered);
    keyCheck.FindItem();
    EXPECT_EQ(Said(), (std::vector<std::string>{"Key_Check_Carried"}));
    EXPECT_TRUE(inventory->CheckPresenceItem(Key())) << "the key stays for the door";
}

TEST_F(InventoryCheck, AnItemSavedAsUsedIsFoundWithoutBeingCarried) {
    // The record goes in before ReadProgress, which is when the component learns of it and raises
    // "loaded". The key is not added to the inventory in this test, so the "found" that follows
    // rests on the saved status alone.
    progress.GameProgress.SavedItems.emplace_back(1, Infrastructure::Data::ItemStatus::Used);
    ReadProgress();
    EXPECT_EQ(raised, (std::vector<std::string>{"loaded"}));
    check->FindItem();
    EXPECT_EQ(raised, (std::vector<std::string>{"loaded", "found"}));
}
