/*
 * Merges a service's entries into the save record and resolves saved ids to catalogue records.
 * Load, in the header, calls Find for the entries a service wants, and Find uses Name to word its
 * warning. Because these members are defined here and not in the header, they exist just for the
 * pairs instantiated at the end.
 */
#include "Infrastructure/Services/StatusLedger.h"

#include "Infrastructure/Data/DataExtentions.h"
#include "Infrastructure/Data/ItemProgress.h"
#include "Infrastructure/Data/NoteProgress.h"
#include "Infrastructure/Data/QuestProgress.h"
#include "StaticData/ItemList.h"
#include "StaticData/NoteList.h"
#include "StaticData/QuestList.h"
#include "core/Debug.h"

#include <fmt/format.h>

namespace Infrastructure::Services {

// Stores views and not copies, so both texts must outlive the ledger.
template <typename Entry, typename Catalogue>
StatusLedger<Entry, Catalogue>::StatusLedger(std::string_view what, std::string_view catalogueName)
    : _what(what), _catalogueName(catalogueName) {}

template <typename Entry, typename Catalogue>
void StatusLedger<Entry, Catalogue>::Save(std::vector<Entry>& saved, const std::vector<Entry>& current) const {
    saved = Data::DataExtentions::Union(saved, current);
}

// A null catalogue is handled like an unknown id: the entry gets a warning and is skipped, and the
// load goes on.
template <typename Entry, typename Catalogue>
auto StatusLedger<Entry, Catalogue>::Find(const Catalogue* catalogue, int id) const -> Record* {
    Record* record = catalogue ? catalogue->FindById(id) : nullptr;
    if (!record)
        Engine::Debug::LogWarning(
            fmt::format("The save record names {} {}, which is not in {}; it is skipped", _what, id, Name(catalogue)));
    return record;
}

template <typename Entry, typename Catalogue>
std::string StatusLedger<Entry, Catalogue>::Name(const Catalogue* catalogue) const {
    // Null must be ruled out before the path is read. For "quest list" the results are "the quest
    // list (none is loaded)", "the quest list", or that name followed by the quoted path.
    if (!catalogue)
        return fmt::format("the {} (none is loaded)", _catalogueName);
    if (catalogue->assetPath().empty())
        return fmt::format("the {}", _catalogueName);
    return fmt::format("the {} '{}'", _catalogueName, catalogue->assetPath());
}

// A service with a new entry and catalogue pair needs a line here, or its use of the ledger will
// not link.
template class StatusLedger<Data::ItemProgress, StaticData::ItemList>;
template class StatusLedger<Data::NoteProgress, NoteList>;
template class StatusLedger<Data::QuestProgress, QuestList>;

} // namespace Infrastructure::Services
