#pragma once

#include "Infrastructure/Services/ItemStatus.h"

namespace Infrastructure::Data {

/// The saved state of one item of the level, by the item's Id.
class ItemProgress {
public:
    int Id = 0;
    Data::ItemStatus ItemStatus = Data::ItemStatus::OnMap;

    ItemProgress() = default;
    ItemProgress(int id, Data::ItemStatus itemStatus);

    /// Takes over a Used status from other (an item is never un-used), then tells whether both are the same item.
    /// The merge happens even when the Ids differ.
    bool Equals(const ItemProgress& other);
    /// False for none, which changes nothing.
    bool Equals(const ItemProgress* other);
    int GetHashCode() const { return Id; }

    /// The stored fields in their stored order: the one list that both writing and reading the record walk.
    template <typename Self, typename Visitor> static void VisitFields(Self& self, Visitor& visit) {
        visit("Id", self.Id);
        visit("ItemStatus", self.ItemStatus);
    }
};

} // namespace Infrastructure::Data
