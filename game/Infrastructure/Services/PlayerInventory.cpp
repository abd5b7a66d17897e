/*
 * Tracks carried items and the Ids of used ones, and exchanges them with the save record through a
 * StatusLedger. AddItem and UseItem change the lists first and then call RaiseChanged, so
 * listeners see the new state; LoadProgress fills Inventory without that call. Clear empties both
 * lists and lets the next LoadProgress run.
 */
#include "Infrastructure/Services/PlayerInventory.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "core/Debug.h"
#include "data/Trace.h"

#include <algorithm>

namespace Infrastructure::Services {

using Data::ItemProgress;
using Data::ItemStatus;

PlayerInventory::PlayerInventory(StaticData::ItemList* itemList) : _itemList(itemList), _ledger("item", "item list") {}

void PlayerInventory::AddItem(StaticData::ItemData* item, const Engine::SceneEvent<>& onAdded) {
    if (!item) {
        Engine::Debug::LogError("PlayerInventory.AddItem: no item given; nothing was added");
        return;
    }
    // With the limit of 3, two carried items leave room for a third; with three the call falls
    // through to the refusal below, and onAdded does not run.
    if (static_cast<int>(Inventory.size()) < _maxInventoryCount) {
        Inventory.push_back(item);
        Engine::Trace::Write("item_taken", {{"id", item->Id}});
        RaiseChanged();
        onAdded.Invoke();
        return;
    }
    Engine::Trace::Write("inventory_full", {{"id", item->Id}});
    OnInventoryFull.Invoke();
}

void PlayerInventory::UseItem(StaticData::ItemData* item) {
    if (!item) {
        Engine::Debug::LogError("PlayerInventory.UseItem: no item given; nothing was used");
        return;
    }
    // Compares pointers, whereas CheckPresenceItem compares Ids. Only the first match is erased,
    // so an item added twice stays carried once.
    if (auto carried = std::find(Inventory.begin(), Inventory.end(), item); carried != Inventory.end())
        Inventory.erase(carried);
    _usedItems.push_back(item->Id);
    Engine::Trace::Write("item_used", {{"id", item->Id}});
    RaiseChanged();
}

void PlayerInventory::RaiseChanged() {
    // The list is built only while a trace is open, which spares the string work otherwise.
    if (Engine::Trace::IsOpen()) {
        std::string carried = "[";
        // A comma is added once the text is longer than the opening bracket, so Ids 4 and 7 end up
        // as [4,7].
        for (const StaticData::ItemData* held : Inventory)
            carried += (carried.size() > 1 ? "," : "") + std::to_string(held->Id);
        Engine::Trace::Write("inventory_changed", {{"items", Engine::Trace::Json{carried + "]"}}});
    }
    OnInventoryChanged.Invoke();
}

bool PlayerInventory::CheckPresenceItem(const StaticData::ItemData* item) const {
    if (!item)
        return false;
    return std::any_of(Inventory.begin(), Inventory.end(),
                       [item](const StaticData::ItemData* carried) { return carried->Id == item->Id; });
}

void PlayerInventory::Clear() {
    OnInventoryChanged.Clear();
    Inventory.clear();
    _usedItems.clear();
    _isLoaded = false;
}

void PlayerInventory::SaveProgress(Data::PlayerProgress& progress) {
    std::vector<ItemProgress> entries;
    for (const StaticData::ItemData* item : Inventory)
        entries.emplace_back(item->Id, ItemStatus::Taken);
    // An Id can appear under both statuses, when an item added twice was used once.
    for (const int id : _usedItems)
        entries.emplace_back(id, ItemStatus::Used);
    _ledger.Save(progress.GameProgress.SavedItems, entries);
}

void PlayerInventory::LoadProgress(Data::PlayerProgress& progress) {
    // A repeated load without a Clear in between stops here, so carried items are not added a
    // second time.
    if (_isLoaded)
        return;
    // Used entries get no list and are not copied into _usedItems, which therefore holds only the
    // Ids used since the last Clear.
    _ledger.Load(progress.GameProgress.SavedItems, _itemList, [this](const ItemProgress& entry) {
        return entry.ItemStatus == ItemStatus::Taken ? &Inventory : nullptr;
    });
    _isLoaded = true;
}

} // namespace Infrastructure::Services
