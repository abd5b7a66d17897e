#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Infrastructure::Services {

/// How one status service (items, notes, quests) meets the save record. A save merges the service's entries into
/// the record's list by id, so that statuses only move forward and entries keep their place. A load walks the
/// record's entries in order and puts the catalogue record of each entry that the service keeps into the list the
/// service names for it; an id the catalogue lacks is skipped with a warning naming the id and the catalogue,
/// since a record written by another build may name what this one no longer has.
template <typename Entry, typename Catalogue> class StatusLedger {
public:
    using Record = std::remove_pointer_t<decltype(std::declval<const Catalogue&>().FindById(0))>;

    /// `what` names one entry in messages ("item"), `catalogueName` the catalogue ("item list"); both are literals.
    StatusLedger(std::string_view what, std::string_view catalogueName);

    /// The record's list becomes the union of itself followed by the service's current entries.
    void Save(std::vector<Entry>& saved, const std::vector<Entry>& current) const;

    /// For each saved entry in order, `listFor(entry)` gives the list its catalogue record joins, or null for an
    /// entry that loads nothing.
    template <typename ListFor>
    void Load(const std::vector<Entry>& saved, const Catalogue* catalogue, ListFor&& listFor) const {
        for (const Entry& entry : saved)
            if (std::vector<Record*>* list = listFor(entry))
                if (Record* record = Find(catalogue, entry.Id))
                    list->push_back(record);
    }

private:
    /// The first catalogue record with that id, or null with the warning.
    Record* Find(const Catalogue* catalogue, int id) const;
    /// How the warning names the catalogue: its kind and, when it came from a file, the file.
    std::string Name(const Catalogue* catalogue) const;

    std::string_view _what;
    std::string_view _catalogueName;
};

} // namespace Infrastructure::Services
