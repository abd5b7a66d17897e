#pragma once

#include <vector>

namespace StaticData {

/// The first record of a catalogue's list with the given id, or null: the one lookup the services make.
template <typename Record>
Record* FindById(const std::vector<Record*>& records, int id) {
    for (Record* record : records)
        if (record && record->Id == id)
            return record;
    return nullptr;
}

} // namespace StaticData
