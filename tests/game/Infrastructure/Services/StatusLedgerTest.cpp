/*
 * Compares how the inventory, notes and quest services react when a save record names ids their
 * catalogues do not contain. One record feeds all of them, each over an empty list or none, and
 * every load runs under a log capture whose warnings are compared word for word. The loads must
 * also leave the lists of the services that have a catalogue empty.
 */
#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Services/NotesService.h"
#include "Infrastructure/Services/PlayerInventory.h"
#include "Infrastructure/Services/QuestService.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Infrastructure;
using Data::ItemStatus;
using Data::NoteStatus;
using Data::QuestStatus;

namespace {

/// Warning texts logged while `load` runs.
std::vector<std::string> WarningsOf(const std::function<void()>& load) {
    // The capture has to exist before `load` runs to receive its messages. A new one per call
    // keeps the warnings of one case apart from those of the next.
    LogCapture log;
    load();
    std::vector<std::string> warnings;
    for (const LogCapture::Entry& entry : log.Messages())
        if (entry.level == Engine::LogLevel::Warning)
            warnings.push_back(entry.text);
    return warnings;
}

} // namespace

// A record from another build may name what this catalogue lacks: each service skips it and says so alike, and an
// entry that loads nothing (an item used up, a note still lying in its level) is not looked up at all.
TEST(StatusLedger, EveryStatusServiceSkipsAnUnknownIdWithTheSameWarning) {
    StaticData::ItemList items;
    items.SetAssetPath("data/catalogues.json#1");
    // This list is given no asset path, so its warning names the list without a quoted location,
    // unlike the other two.
    NoteList notes;
    QuestList quests;
    quests.SetAssetPath("data/catalogues.json#3");
    Data::PlayerProgress progress;
    progress.GameProgress.SavedItems = {{40, ItemStatus::Used}, {41, ItemStatus::Taken}};
    progress.GameProgress.Notes = {{50, NoteStatus::Active}, {51, NoteStatus::Taken}};
    // Both quest statuses fill a list on load, so both ids are looked up and warned about. Items
    // and notes give one warning each, for the Taken entry.
    progress.GameProgress.Quests = {{60, QuestStatus::Active}, {61, QuestStatus::Done}};
    Services::PlayerInventory inventory(&items);
    Services::NotesService notesService(&notes);
    Services::QuestService questService(&quests);
    // A null catalogue is accepted: every lookup fails, and the warning says that none is loaded.
    Services::QuestService withoutCatalogue(nullptr);

    struct Case {
        const char* service;
        // The closures hold references to the services and the record, and do nothing until the
        // loop below calls them.
        std::function<void()> load;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"inventory",
         [&] { inventory.LoadProgress(progress); },
         {"The save record names item 41, which is not in the item list 'data/catalogues.json#1'; it is skipped"}},
        {"notes",
         [&] { notesService.LoadProgress(progress); },
         {"The save record names note 51, which is not in the note list; it is skipped"}},
        {"quests",
         [&] { questService.LoadProgress(progress); },
         {"The save record names quest 60, which is not in the quest list 'data/catalogues.json#3'; it is skipped",
          "The save record names quest 61, which is not in the quest list 'data/catalogues.json#3'; it is skipped"}},
        {"quests without a catalogue",
         [&] { withoutCatalogue.LoadProgress(progress); },
         {"The save record names quest 60, which is not in the quest list (none is loaded); it is skipped",
          "The save record names quest 61, which is not in the quest list (none is loaded); it is skipped"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        // Vectors are compared whole, so a missing, extra or reordered warning fails as well as a
        // changed text.
        EXPECT_EQ(WarningsOf(c.load), c.warnings);
    }
    EXPECT_TRUE(inventory.Inventory.empty());
    EXPECT_TRUE(notesService.TakenNotes().empty());
    EXPECT_TRUE(questService.ActiveQuests().empty());
    EXPECT_TRUE(questService.DoneQuests().empty());
}
