/*
 * Checks how taken notes are collected, announced, written to the saved progress and read back.
 * TakeNote adds to the list and raises OnNoteTaken, while LoadProgress fills the list silently and
 * works once until Clear. SaveProgress merges the list into whatever the record already holds, so
 * the tests prepare a record first and compare it as pairs of id and status.
 */
#include "Infrastructure/Services/NotesService.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace Infrastructure;
using Data::NoteProgress;
using Data::NoteStatus;
using StaticData::NoteData;

namespace {

using NoteEntries = std::vector<std::pair<int, NoteStatus>>;

/// Notes 1 to 4 in the catalogue, the service over it, and the notes its event reported.
class Notes : public ::testing::Test {
protected:
    Notes() {
        for (int id = 1; id <= 4; ++id) {
            auto& note = _notes.emplace_back(std::make_unique<NoteData>());
            note->Id = id;
            catalogue.Notes.push_back(note.get());
        }
        // Collects what was announced, which lets a test tell a taken note from one that was
        // merely loaded.
        notes.OnNoteTaken.Add([this](NoteData* note) { reported.push_back(note); });
    }

    NoteData* Note(int id) { return catalogue.FindById(id); }
    // Turns short literal pairs into saved entries; EntriesOf goes the other way, so a whole
    // record can be compared, order included, in one expectation.
    static std::vector<NoteProgress> RecordOf(const NoteEntries& entries) {
        std::vector<NoteProgress> saved;
        for (const auto& [id, status] : entries)
            saved.emplace_back(id, status);
        return saved;
    }
    static NoteEntries EntriesOf(const std::vector<NoteProgress>& saved) {
        NoteEntries entries;
        for (const NoteProgress& entry : saved)
            entries.emplace_back(entry.Id, entry.Status);
        return entries;
    }

    // Owns the notes, while the catalogue and the service work with plain pointers. Each note has
    // its own allocation, so its address holds when this vector grows.
    std::vector<std::unique_ptr<NoteData>> _notes;
    NoteList catalogue;
    Services::NotesService notes{&catalogue};
    std::vector<NoteData*> reported;
};

} // namespace

TEST_F(Notes, ARecordSharedByTwoNotesIsListedTwiceAndSavedOnce) {
    notes.TakeNote(Note(2));
    notes.TakeNote(Note(2));
    // Taking a note again is neither refused nor merged: the list and the event both see it twice.
    // Merging by id happens on saving.
    EXPECT_EQ(notes.TakenNotes(), (std::vector<NoteData*>{Note(2), Note(2)}));
    EXPECT_EQ(reported, (std::vector<NoteData*>{Note(2), Note(2)}));

    Data::PlayerProgress progress;
    notes.SaveProgress(progress);
    EXPECT_EQ(EntriesOf(progress.GameProgress.Notes), (NoteEntries{{2, NoteStatus::Taken}}));
}

TEST_F(Notes, SavingMergesIntoTheRecord) {
    struct Case {
        const char* what;
        NoteEntries saved;
        std::vector<int> taken;
        NoteEntries expected;
    };
    // Entries keep their place in the record and a status only rises. For example, 1 Active
    // followed by 1 Taken collapses to a single 1 Taken, and with 4 in the record, taking 3 and
    // then 1 gives 4, 3, 1.
    const std::vector<Case> cases = {
        {"nothing taken leaves the record",
         {{3, NoteStatus::Taken}, {1, NoteStatus::Active}},
         {},
         {{3, NoteStatus::Taken}, {1, NoteStatus::Active}}},
        {"duplicate ids already in the record merge",
         {{1, NoteStatus::Active}, {1, NoteStatus::Taken}},
         {},
         {{1, NoteStatus::Taken}}},
        {"an Active entry becomes Taken in place",
         {{1, NoteStatus::Active}, {2, NoteStatus::Taken}},
         {1},
         {{1, NoteStatus::Taken}, {2, NoteStatus::Taken}}},
        {"new notes are appended in the order taken",
         {{4, NoteStatus::Taken}},
         {3, 1},
         {{4, NoteStatus::Taken}, {3, NoteStatus::Taken}, {1, NoteStatus::Taken}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new service for each case keeps notes taken in one case out of the next.
        Services::NotesService fresh(&catalogue);
        for (const int id : c.taken)
            fresh.TakeNote(Note(id));
        Data::PlayerProgress progress;
        progress.GameProgress.Notes = RecordOf(c.saved);
        fresh.SaveProgress(progress);
        EXPECT_EQ(EntriesOf(progress.GameProgress.Notes), c.expected);
    }
}

TEST_F(Notes, LoadingTakesTheTakenNotesOnceAndQuietly) {
    LogCapture log;
    Data::PlayerProgress progress;
    progress.GameProgress.Notes =
        RecordOf({{3, NoteStatus::Taken}, {1, NoteStatus::Active}, {42, NoteStatus::Taken}, {2, NoteStatus::Taken}});
    notes.LoadProgress(progress);
    // Of the four entries, 3 and 2 are listed in record order. Note 1 is only Active, and 42 is
    // not in the catalogue, so it is skipped with a warning.
    EXPECT_EQ(notes.TakenNotes(), (std::vector<NoteData*>{Note(3), Note(2)}));
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(log.HasWarning("note 42"));

    progress.GameProgress.Notes.emplace_back(4, NoteStatus::Taken);
    notes.LoadProgress(progress);
    EXPECT_EQ(notes.TakenNotes().size(), 2u) << "a second load without a clear changes nothing";
}

TEST_F(Notes, ClearForgetsNotesAndListenersAndAllowsANewLoad) {
    notes.TakeNote(Note(1));
    Data::PlayerProgress progress;
    progress.GameProgress.Notes = RecordOf({{2, NoteStatus::Taken}});
    notes.LoadProgress(progress);

    // Clear also lifts the block on loading again, so the same record is read once more. Note 1
    // was never saved and is gone. Listeners are dropped too, so whoever needs the event must
    // subscribe anew.
    notes.Clear();
    EXPECT_TRUE(notes.TakenNotes().empty());
    EXPECT_FALSE(notes.OnNoteTaken.HasListeners());
    notes.LoadProgress(progress);
    EXPECT_EQ(notes.TakenNotes(), (std::vector<NoteData*>{Note(2)}));
}
