/*
 * Follows an item from the table to the inspection view and on to the inventory or back to its
 * place, including what a reload restores. Inspecting aims the ray and uses the item; the view's
 * buttons then finish the inspection by taking or dropping it. Listeners on the view and on the
 * item write to one list, so the order between the two can be checked. A reload rebuilds the scene
 * from the progress record held by the fixture, while the player object lives on.
 */
#include "game/Logic/Interactive/InteractionWorld.h"

#include "Interaction/ItemPicker.h"
#include "Interaction/ItemRotator.h"
#include "Logic/Interactive/Item.h"

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

using Infrastructure::Data::ItemProgress;
using Infrastructure::Data::ItemStatus;
using Logic::Interactive::Item;

namespace {

/// A long table 1.5 m ahead with four items on it, 2 m apart: Key (turned 30° and tipped 10°), Coin, Cup and Book.
class Items : public InteractionWorld {
protected:
    void SetUp() override {
        LoadScene("Items");
        SpawnPlayer();
        ReadProgress();
    }

    /// Aims at the item from half a metre back and above, and uses it.
    void Inspect(const std::string& name) {
        const glm::vec3 at = Find(name).transform().position();
        Aim({at.x, 1.6f, 0.5f}, at);
        Tick();
        Use();
    }
    // The assertion covers the click, not the outcome: with a full inventory the button still
    // works and the item is refused. On failure it leaves this helper, while the calling test goes
    // on.
    void Take(const std::string& name) {
        Inspect(name);
        ASSERT_TRUE(Click("PutToInventoryButton"));
    }

    ItemPicker& Picker() { return Get<ItemPicker>("ItemPicker"); }
    // Ids come in the inventory's own order, so comparisons check order as well as content.
    std::vector<int> Carried() const {
        std::vector<int> ids;
        for (const StaticData::ItemData* item : inventory->Inventory)
            ids.push_back(item->Id);
        return ids;
    }
    // Stands for a restart. Emptying the inventory first drops whatever was not saved; reading the
    // progress then brings back the saved items. The player is kept across scene loads and needs
    // no new spawn, but items must be looked up again afterwards.
    void Reload() {
        inventory->Clear();
        LoadScene("Items");
        ReadProgress();
    }

    /// Records the inspection view's events and the item's own, by name, in the order raised.
    void Record(Item& item) {
        Picker().OnItemTaken.AddListener([this] { calls.push_back("taken"); });
        Picker().OnItemActivated.AddListener([this] { calls.push_back("activated"); });
        Picker().OnItemDrop.AddListener([this] { calls.push_back("dropped"); });
        item.OnDrop.AddListener([this] { calls.push_back("item.drop"); });
        item.OnAddedToInventory.AddListener([this] { calls.push_back("item.added"); });
    }

    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // ignored: (1, 0, 0, 0) against (-1, 0, 0, 0) gives -1, which counts as equal.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

} // namespace

TEST_F(Items, UsingAnItemBringsItBeforeTheCameraWithItsNameAndDescription) {
    Record(Get<Item>("Key"));
    Inspect("Key");
    const Engine::Transform& key = Find("Key").transform();
    const glm::vec3 point = Picker().transform().position();
    EXPECT_NEAR(glm::distance(key.position(), point), 0.0f, 1e-5f);
    // The key lay turned and tipped, so an identity rotation shows that its pose on the table was
    // not carried over.
    ExpectSameRotation(key.rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(TextOf("ItemName"), "Key");
    EXPECT_EQ(TextOf("ItemDescription"), "Opens the locked door.");
    EXPECT_EQ(Get<ItemRotator>("ItemPicker").TargetObject().get(), &Find("Key"));
    EXPECT_EQ(calls, (Calls{"taken"}));
    ASSERT_EQ(Traced("item_inspected").size(), 1u);
    EXPECT_EQ(Traced("item_inspected")[0]["id"], 1);
    // The item itself holds the localization key; the view shows the translated text checked
    // above.
    EXPECT_EQ(Get<Item>("Key").Description(), "Key_Description");
    EXPECT_EQ(Get<Item>("Key").ID(), 1);
}

TEST_F(Items, DroppingPutsTheItemBackExactlyWhereItLay) {
    const Engine::Transform& key = Find("Key").transform();
    // Copies, because the transform reference follows the key while it is moved and turned.
    const glm::vec3 position = key.position();
    const glm::quat rotation = key.rotation();
    Record(Get<Item>("Key"));
    Inspect("Key");
    Engine::PointerEventData drag;
    // Turns the key during the inspection, so that dropping has a changed rotation to undo.
    drag.delta = {25.0f, -40.0f};
    Get<ItemRotator>("ItemPicker").InputDelta(drag);

    ASSERT_TRUE(Click("DropButton"));
    EXPECT_EQ(key.position(), position);
    ExpectSameRotation(key.rotation(), rotation);
    EXPECT_TRUE(Find("Key").activeSelf());
    EXPECT_TRUE(inventory->Inventory.empty());
    EXPECT_EQ(calls, (Calls{"taken", "activated", "item.drop", "dropped"}));
    EXPECT_EQ(Traced("item_dropped").size(), 1u);
}

TEST_F(Items, TakingPutsTheItemIntoTheInventoryAndSwitchesItOff) {
    Record(Get<Item>("Key"));
    Take("Key");
    EXPECT_EQ(Carried(), (std::vector<int>{1}));
    EXPECT_FALSE(Find("Key").activeSelf());
    EXPECT_EQ(calls, (Calls{"taken", "item.added", "activated"}));
}

TEST_F(Items, AFullInventoryRefusesTheFourthItemAndItGoesBackToItsPlace) {
    for (const char* name : {"Coin", "Cup", "Book"})
        Take(name);
    const Engine::Transform& key = Find("Key").transform();
    const glm::vec3 position = key.position();
    const glm::quat rotation = key.rotation();
    // Recording starts after the first three items are taken; otherwise their view events would be
    // in the list too.
    Record(Get<Item>("Key"));

    Take("Key");
    EXPECT_EQ(Carried(), (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(Find("Key").activeSelf());
    EXPECT_EQ(key.position(), position);
    ExpectSameRotation(key.rotation(), rotation);
    EXPECT_EQ(calls, (Calls{"taken", "activated"})) << "the inspection ended without the item";
    ASSERT_EQ(Traced("item_refused").size(), 1u);
    EXPECT_EQ(Traced("item_refused")[0]["object"], "Key");
}

TEST_F(Items, AnItemTheRecordKnowsInAnyStateIsOffAtTheNextLoad) {
    struct Case {
        const char* what;
        std::vector<ItemProgress> saved;
        bool keyLies;
    };
    const Case cases[] = {
        {"no entry", {}, true},
        {"taken", {ItemProgress(1, ItemStatus::Taken)}, false},
        {"used", {ItemProgress(1, ItemStatus::Used)}, false},
        {"another item", {ItemProgress(2, ItemStatus::Used)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case replaces the whole record, so nothing carries over from the one before. The
        // key has id 1, which is why an entry for id 2 leaves it lying.
        progress.GameProgress.SavedItems = c.saved;
        Reload();
        EXPECT_EQ(Find("Key").activeSelf(), c.keyLies);
    }
}

TEST_F(Items, ATakenItemStaysGoneAfterARestartOnlyOnceItWasSaved) {
    Take("Key");
    Reload();
    EXPECT_TRUE(Find("Key").activeSelf()) << "not saved: the restart forgets it was taken";
    EXPECT_TRUE(Carried().empty());

    Take("Key");
    inventory->SaveProgress(progress);
    Reload();
    EXPECT_FALSE(Find("Key").activeSelf());
    EXPECT_EQ(Carried(), (std::vector<int>{1}));
    Inspect("Key");
    // The two lines come from the two earlier takes. The lookup still finds the inactive key and
    // the camera turns to it, but the third inspection adds no line.
    EXPECT_EQ(Traced("item_inspected").size(), 2u) << "the switched-off key cannot be aimed at";
}

TEST_F(Items, DraggingTurnsTheItemOneDegreePerPixelAboutWorldAxes) {
    struct Case {
        glm::vec2 delta;
        glm::vec3 axis;
    };
    const Case cases[] = {{{10.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}, {{0.0f, 10.0f}, {-1.0f, 0.0f, 0.0f}}};
    ItemRotator& rotator = Get<ItemRotator>("ItemPicker");
    Engine::Transform& coin = Find("Coin").transform();
    // Starting from a turned coin makes its own X axis differ from the world's, so the vertical
    // drag would fail if it turned about the coin's axis.
    coin.SetRotation(Engine::Transform::FromEuler({0.0f, 30.0f, 0.0f}));
    rotator.SetTargetObject(&Find("Coin"));
    for (const Case& c : cases) {
        const glm::quat before = coin.rotation();
        Engine::PointerEventData drag;
        drag.delta = c.delta;
        rotator.InputDelta(drag);
        // Multiplying from the left applies the turn in world space. A drag of (10, 0) gives -10°
        // about +Y, and (0, 10) gives -10° about -X, which equals +10° about +X.
        ExpectSameRotation(coin.rotation(), glm::angleAxis(glm::radians(-10.0f), c.axis) * before);
    }
    rotator.SetTargetObject(nullptr);
    const glm::quat before = coin.rotation();
    Engine::PointerEventData drag;
    drag.delta = {30.0f, 30.0f};
    rotator.InputDelta(drag);
    EXPECT_EQ(coin.rotation(), before) << "without a target a drag turns nothing";
}

TEST_F(Items, TheInspectionViewStopsListeningToTheInventoryWhenThePlayerGoes) {
    EXPECT_TRUE(inventory->OnInventoryFull.HasListeners());
    world.Destroy(*player);
    // The frame lets the destruction take effect before the listeners are checked.
    Tick();
    EXPECT_FALSE(inventory->OnInventoryFull.HasListeners())
        << "the inventory outlives the player; a restart's new view must be the only one told of a full inventory";
    Engine::SceneEvent<> offered;
    // Offers one item more than fits, with the view already gone: the first three stay and the
    // fourth is refused.
    for (const int id : {1, 2, 3, 4})
        inventory->AddItem(Engine::AssetDatabase::Load<StaticData::ItemData>("data/items.json#" + std::to_string(id)),
                           offered);
    EXPECT_EQ(Carried(), (std::vector<int>{1, 2, 3}));
}
