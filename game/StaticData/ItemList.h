#pragma once

#include "StaticData/CatalogueLookup.h"
#include "StaticData/ItemData.h"

#include <vector>

namespace StaticData {

/// Every item record of the game, in order.
class ItemList : public Engine::Asset {
public:
    std::vector<ItemData*> Items;

    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }
    ItemData* FindById(int id) const { return StaticData::FindById(Items, id); }
    /// Authoring command: empties the list.
    void ClearTasks() { Items.clear(); }

    static void Describe(Engine::TypeBuilder<ItemList>& type) { type.Field("Items", &ItemList::Items); }
};

} // namespace StaticData
