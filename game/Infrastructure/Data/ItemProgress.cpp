/*
 * Builds an item's record and matches it to another by Id; in passing, the record it is called on
 * picks up Used.
 */
#include "Infrastructure/Data/ItemProgress.h"

namespace Infrastructure::Data {

ItemProgress::ItemProgress(int id, Data::ItemStatus itemStatus) : Id(id), ItemStatus(itemStatus) {}

bool ItemProgress::Equals(const ItemProgress& other) {
    if (other.ItemStatus == Data::ItemStatus::Used)
        ItemStatus = Data::ItemStatus::Used;
    return Id == other.Id;
}

bool ItemProgress::Equals(const ItemProgress* other) {
    return other != nullptr && Equals(*other);
}

} // namespace Infrastructure::Data
