#pragma once

#include "Infrastructure/Data/ItemProgress.h"
#include "Infrastructure/Services/ISavedProgress.h"
#include "Infrastructure/Services/IService.h"
#include "Infrastructure/Services/StatusLedger.h"
#include "StaticData/ItemList.h"
#include "core/Event.h"
#include "core/SceneEvent.h"

#include <vector>

namespace Infrastructure::Services {

/// The items the player carries (three at most) and the items used since the level was entered. Used items are
/// never carried again: they are known from the save record, where doors and level items read them.
class PlayerInventory final : public IService, public ISavedProgress {
public:
    explicit PlayerInventory(StaticData::ItemList* itemList);

    /// The carried items, in the order they were added.
    std::vector<StaticData::ItemData*> Inventory;
    /// After an item was added or used.
    Engine::Event<> OnInventoryChanged;
    /// When an item was refused because all slots are taken.
    Engine::Event<> OnInventoryFull;

    int MaxInventoryCount() const { return _maxInventoryCount; }

    /// Carries the item and then runs the offering object's onAdded; a full inventory refuses it instead.
    void AddItem(StaticData::ItemData* item, const Engine::SceneEvent<>& onAdded);
    /// Drops the item from the inventory (when carried) and remembers it as used either way.
    void UseItem(StaticData::ItemData* item);
    /// Whether an item with the same Id is carried.
    bool CheckPresenceItem(const StaticData::ItemData* item) const;
    /// Forgets everything since the last load, and the change listeners, when a level is unloaded.
    void Clear();

    /// Writes carried items as Taken and used ones as Used, merged into the record so that no status goes back.
    void SaveProgress(Data::PlayerProgress& progress) override;
    /// Carries every Taken item of the record, once after each Clear.
    void LoadProgress(Data::PlayerProgress& progress) override;

private:
    void RaiseChanged();

    std::vector<int> _usedItems;
    StaticData::ItemList* _itemList;
    StatusLedger<Data::ItemProgress, StaticData::ItemList> _ledger;
    int _maxInventoryCount = 3;
    bool _isLoaded = false;
};

} // namespace Infrastructure::Services
