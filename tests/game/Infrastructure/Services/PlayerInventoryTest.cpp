/*
 * Checks the player's inventory: what it carries, what it remembers as used, and how both are
 * merged into the saved progress. AddItem and UseItem change the state and notify listeners,
 * LoadProgress restores carried items silently and once until Clear, and SaveProgress merges into
 * the existing record by id. Three counters in the fixture tell apart a change, a refusal for lack
 * of room and the event of the object that offered the item.
 */
#include "Infrastructure/Services/PlayerInventory.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "core/SceneEvent.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace Infrastructure;
using Data::ItemProgress;
using Data::ItemStatus;
using StaticData::ItemData;

namespace {

/// Items 1 to 6 in the catalogue, an inventory over it, and counters on its notifications.
class Inventory : public ::testing::Test {
protected:
    Inventory() {
        for (int id = 1; id <= 6; ++id) {
            auto& item = _items.emplace_back(std::make_unique<ItemData>());
            item->Id = id;
            catalogue.Items.push_back(item.get());
        }
        inventory.OnInventoryChanged.Add([this] { ++changed; });
        inventory.OnInventoryFull.Add([this] { ++full; });
        // Stands for the event of the object an item is picked up from; it is passed to AddItem,
        // which runs it only when the item is accepted.
        offered.AddListener([this] { ++added; });
    }

    ItemData* Item(int id) { return catalogue.FindById(id); }
    // Reduces the carried items to ids in carrying order, so that expectations read as plain
    // numbers.
    std::vector<int> CarriedIds() const {
        std::vector<int> ids;
        for (const ItemData* item : inventory.Inventory)
            ids.push_back(item->Id);
        return ids;
    }

    // Owns the items that the catalogue and the inventory refer to by pointer. Separate
    // allocations keep those pointers valid as the vector grows.
    std::vector<std::unique_ptr<ItemData>> _items;
    StaticData::ItemList catalogue;
    // Built from the catalogue's address, which is why the catalogue is declared before it. The
    // constructor body fills the catalogue later, so lookups go through the pointer at the time of
    // use.
    Services::PlayerInventory inventory{&catalogue};
    Engine::SceneEvent<> offered;
    int changed = 0;
    int full = 0;
    int added = 0;
};

using ItemEntries = std::vector<std::pair<int, ItemStatus>>;

// Strips saved entries to comparable pairs, keeping their order, because the order of the record
// is part of what the save tests check.
ItemEntries EntriesOf(const std::vector<ItemProgress>& saved) {
    ItemEntries entries;
    for (const ItemProgress& entry : saved)
        entries.emplace_back(entry.Id, entry.ItemStatus);
    return entries;
}

std::vector<ItemProgress> RecordOf(const ItemEntries& entries) {
    std::vector<ItemProgress> saved;
    for (const auto& [id, status] : entries)
        saved.emplace_back(id, status);
    return saved;
}

} // namespace

TEST_F(Inventory, CarriesThreeItemsAndRefusesTheFourth) {
    EXPECT_EQ(inventory.MaxInventoryCount(), 3);
    for (int id = 1; id <= 3; ++id)
        inventory.AddItem(Item(id), offered);
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(added, 3);
    EXPECT_EQ(full, 0);

    // With three items carried there is no room. The refusal shows up in the full counter alone,
    // while the list and the other two counters stay as they were.
    inventory.AddItem(Item(4), offered);
    EXPECT_EQ(CarriedIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(full, 1);
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(added, 3) << "a refused item does not run the offering object's event";
}

TEST_F(Inventory, AnItemIsAnnouncedBeforeTheOfferingObjectHears) {
    std::vector<std::string> order;
    // Both listeners write to one list, so their relative order becomes visible: the inventory has
    // already told its own listeners when the offering object's event runs.
    inventory.OnInventoryChanged.Add([&] { order.push_back("changed"); });
    offered.AddListener([&] { order.push_back("added"); });
    inventory.AddItem(Item(1), offered);
    EXPECT_EQ(order, (std::vector<std::string>{"changed", "added"}));
}

TEST_F(Inventory, UsingRemovesTheCarriedItemAndRemembersItEvenWhenNotCarried) {
    inventory.AddItem(Item(1), offered);
    inventory.AddItem(Item(2), offered);
    // Forgets the two additions, so that only the uses below are counted.
    changed = 0;

    inventory.UseItem(Item(1));
    // Item 5 was never carried, yet using it raises the change event and is remembered. That makes
    // two changes for two uses.
    inventory.UseItem(Item(5));
    EXPECT_EQ(CarriedIds(), (std::vector<int>{2}));
    EXPECT_EQ(changed, 2);

    Data::PlayerProgress progress;
    inventory.SaveProgress(progress);
    // Carried items come first, then used ones in the order of use: 2 as Taken, then 1 and 5 as
    // Used.
    EXPECT_EQ(EntriesOf(progress.GameProgress.SavedItems),
              (ItemEntries{{2, ItemStatus::Taken}, {1, ItemStatus::Used}, {5, ItemStatus::Used}}));
}

TEST_F(Inventory, PresenceIsByIdNotByRecord) {
    inventory.AddItem(Item(3), offered);
    // A separate record that shares nothing with the catalogue's item but the id, which is enough
    // for a match.
    ItemData sameId;
    sameId.Id = 3;
    EXPECT_TRUE(inventory.CheckPresenceItem(Item(3)));
    EXPECT_TRUE(inventory.CheckPresenceItem(&sameId));
    EXPECT_FALSE(inventory.CheckPresenceItem(Item(4)));
    // Null is an accepted argument and counts as not present.
    EXPECT_FALSE(inventory.CheckPresenceItem(nullptr));
    inventory.UseItem(Item(3));
    EXPECT_FALSE(inventory.CheckPresenceItem(&sameId));
}

TEST_F(Inventory, LoadingCarriesTakenItemsOnlyAndIgnoresTheCapacity) {
    Data::PlayerProgress progress;
    progress.GameProgress.SavedItems = RecordOf({{1, ItemStatus::Taken},
                                                 {2, ItemStatus::Used},
                                                 {3, ItemStatus::OnMap},
                                                 {4, ItemStatus::Taken},
                                                 {5, ItemStatus::Taken},
                                                 {6, ItemStatus::Taken}});
    inventory.LoadProgress(progress);
    // Four items are carried although the limit is 3, because loading does not go through the
    // capacity check. Items 2 (Used) and 3 (OnMap) stay out, and no listener is told.
    EXPECT_EQ(CarriedIds(), (std::vector<int>{1, 4, 5, 6}));
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(full, 0);

    // Used items are known from the record alone: saving again writes nothing new.
    inventory.SaveProgress(progress);
    EXPECT_EQ(EntriesOf(progress.GameProgress.SavedItems), (ItemEntries{{1, ItemStatus::Taken},
                                                                        {2, ItemStatus::Used},
                                                                        {3, ItemStatus::OnMap},
                                                                        {4, ItemStatus::Taken},
                                                                        {5, ItemStatus::Taken},
                                                                        {6, ItemStatus::Taken}}));
}

TEST_F(Inventory, LoadsOnceUntilCleared) {
    Data::PlayerProgress progress;
    progress.GameProgress.SavedItems = RecordOf({{1, ItemStatus::Taken}});
    inventory.LoadProgress(progress);
    progress.GameProgress.SavedItems = RecordOf({{1, ItemStatus::Taken}, {2, ItemStatus::Taken}});
    // The second load is ignored even though the record now has item 2 as well. Clear makes the
    // inventory ready to load again, and then both items arrive.
    inventory.LoadProgress(progress);
    EXPECT_EQ(CarriedIds(), (std::vector<int>{1}));

    inventory.Clear();
    inventory.LoadProgress(progress);
    EXPECT_EQ(CarriedIds(), (std::vector<int>{1, 2}));
}

TEST_F(Inventory, ATakenItemMissingFromTheCatalogueIsSkippedWithAWarning) {
    LogCapture log;
    Data::PlayerProgress progress;
    progress.GameProgress.SavedItems = RecordOf({{42, ItemStatus::Taken}, {2, ItemStatus::Taken}});
    inventory.LoadProgress(progress);
    // The unknown id 42 does not stop the load: the entry after it is still carried.
    EXPECT_EQ(CarriedIds(), (std::vector<int>{2}));
    EXPECT_TRUE(log.HasWarning("item 42"));
}

TEST_F(Inventory, SavingMergesIntoTheRecordAndNoStatusGoesBack) {
    struct Case {
        const char* what;
        ItemEntries saved;
        std::vector<int> carried;
        std::vector<int> used;
        ItemEntries expected;
    };
    // Status can only move towards Used, and an entry keeps its position. With 3 and 4 saved as
    // Taken, using 3 turns the first entry into Used without moving it. With 3 saved as Used,
    // carrying it again changes nothing.
    const std::vector<Case> cases = {
        {"fresh record: carried then used, in order",
         {},
         {1, 2},
         {3},
         {{1, ItemStatus::Taken}, {2, ItemStatus::Taken}, {3, ItemStatus::Used}}},
        {"nothing carried or used leaves the record",
         {{4, ItemStatus::Taken}, {5, ItemStatus::Used}},
         {},
         {},
         {{4, ItemStatus::Taken}, {5, ItemStatus::Used}}},
        {"duplicate ids already in the record merge",
         {{1, ItemStatus::Taken}, {1, ItemStatus::Used}},
         {},
         {},
         {{1, ItemStatus::Used}}},
        {"a saved Taken item used since becomes Used in place",
         {{3, ItemStatus::Taken}, {4, ItemStatus::Taken}},
         {4},
         {3},
         {{3, ItemStatus::Used}, {4, ItemStatus::Taken}}},
        {"an id both carried and used is written once, as Used", {}, {2}, {2}, {{2, ItemStatus::Used}}},
        {"Used never goes back to Taken", {{3, ItemStatus::Used}}, {3}, {}, {{3, ItemStatus::Used}}},
        {"new ids are appended after the record's",
         {{6, ItemStatus::Used}},
         {2},
         {5},
         {{6, ItemStatus::Used}, {2, ItemStatus::Taken}, {5, ItemStatus::Used}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh inventory per case starts with nothing carried or used. No case carries more
        // than two items, so the limit of three never interferes.
        Services::PlayerInventory fresh(&catalogue);
        // Used first, so that an item can be both used and carried again.
        for (const int id : c.used)
            fresh.UseItem(Item(id));
        for (const int id : c.carried)
            fresh.AddItem(Item(id), offered);
        // The record is filled before saving, since SaveProgress reads it as the base for the
        // merge.
        Data::PlayerProgress progress;
        progress.GameProgress.SavedItems = RecordOf(c.saved);
        fresh.SaveProgress(progress);
        EXPECT_EQ(EntriesOf(progress.GameProgress.SavedItems), c.expected);
    }
}

// The second save merges into the output of the first, so it must find every id there already and
// append nothing.
TEST_F(Inventory, TwoSavesInARowWriteTheSameRecord) {
    inventory.AddItem(Item(1), offered);
    inventory.UseItem(Item(2));
    Data::PlayerProgress progress;
    inventory.SaveProgress(progress);
    const ItemEntries first = EntriesOf(progress.GameProgress.SavedItems);
    inventory.SaveProgress(progress);
    EXPECT_EQ(EntriesOf(progress.GameProgress.SavedItems), first);
}

TEST_F(Inventory, AfterADeathTheKeyOfTheLastSaveIsCarriedAgain) {
    Data::PlayerProgress progress;
    progress.GameProgress.SavedItems = RecordOf({{3, ItemStatus::Taken}});
    inventory.LoadProgress(progress);
    // Using the key changes the inventory but not the record, because nothing is saved here. The
    // record still has item 3 as Taken, so a clear followed by a load gives it back.
    inventory.UseItem(Item(3));
    EXPECT_FALSE(inventory.CheckPresenceItem(Item(3)));

    inventory.Clear();
    inventory.LoadProgress(progress);
    EXPECT_TRUE(inventory.CheckPresenceItem(Item(3)));
}

TEST_F(Inventory, ClearDropsTheChangeListenersButNotTheFullOnes) {
    // Item 1 is put on the used list before the clear. If that list survived, the save at the end
    // would write item 1 as Used instead of Taken.
    inventory.AddItem(Item(1), offered);
    inventory.UseItem(Item(1));
    inventory.Clear();
    EXPECT_TRUE(inventory.Inventory.empty());
    changed = 0;
    // Four additions fill the three places and trigger one refusal. No change is counted, but full
    // reaches 1, so after a clear change listeners must be added again, while adding the full ones
    // again would make them run twice.
    for (int id = 1; id <= 4; ++id)
        inventory.AddItem(Item(id), offered);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(full, 1);

    // The used list went with the clear: a save writes only what is carried now.
    Data::PlayerProgress progress;
    inventory.SaveProgress(progress);
    EXPECT_EQ(EntriesOf(progress.GameProgress.SavedItems),
              (ItemEntries{{1, ItemStatus::Taken}, {2, ItemStatus::Taken}, {3, ItemStatus::Taken}}));
}
