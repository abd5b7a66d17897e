#pragma once

#include "Infrastructure/Services/IService.h"
#include "Infrastructure/Services/ISavedProgress.h"
#include "StaticData/ItemList.h"

namespace Infrastructure::Services {

/// The items the player carries (three at most) and the items used since the level was entered.
class PlayerInventory final : public IService, public ISavedProgress {
public:
    explicit PlayerInventory(StaticData::ItemList* itemList) : _itemList(itemList) {}
    void SaveProgress(Data::PlayerProgress&) override {}
    void LoadProgress(Data::PlayerProgress&) override {}

private:
    StaticData::ItemList* _itemList;
    int _maxInventoryCount = 3;
    bool _isLoaded = false;
};

} // namespace Infrastructure::Services
