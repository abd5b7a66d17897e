/*
 * Pins how the three progress records behave when compared and hashed. Equals does more than
 * compare: it returns whether the ids match, and it may also move the called record to the
 * argument's status. CheckEquals therefore runs a table of record pairs and checks the result and
 * both statuses afterwards. Each test supplies its table and a lambda that reads the status,
 * because the field is not named alike in the three records.
 */
#include "Infrastructure/Data/ItemProgress.h"
#include "Infrastructure/Data/NoteProgress.h"
#include "Infrastructure/Data/QuestProgress.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Infrastructure::Data;

namespace {

// Equals is called on the first record with the second as argument.
template <typename Status> struct EqualsCase {
    int firstId;
    Status firstStatus;
    int secondId;
    Status secondStatus;
    bool equal;
    // Differs from firstStatus when the call moved the record, as in 2/Active with 2/Taken, which
    // ends as Taken.
    Status firstAfter;
};

template <typename Record, typename Status, typename StatusOf>
void CheckEquals(const std::vector<EqualsCase<Status>>& cases, StatusOf statusOf) {
    for (const auto& c : cases) {
        // Not const, because Equals may write to the record it is called on. Building a new pair
        // per case keeps such a change out of the next one.
        Record first(c.firstId, c.firstStatus);
        const Record second(c.secondId, c.secondStatus);
        SCOPED_TRACE(::testing::Message() << c.firstId << "/" << static_cast<int>(c.firstStatus) << " with "
                                          << c.secondId << "/" << static_cast<int>(c.secondStatus));
        EXPECT_EQ(first.Equals(second), c.equal);
        EXPECT_EQ(statusOf(first), c.firstAfter);
        EXPECT_EQ(statusOf(second), c.secondStatus);
    }
}

} // namespace

// The ids decide the result but not the move: 5/Taken with 6/Used returns false and still leaves
// the first record Used. Taken against OnMap changes nothing, whichever side is called.
TEST(StatusRecords, ItemTakesOverUsedOnly) {
    using S = ItemStatus;
    CheckEquals<ItemProgress, S>(
        {
            {5, S::Taken, 5, S::Used, true, S::Used},
            {5, S::Used, 5, S::Taken, true, S::Used},
            {5, S::Used, 5, S::OnMap, true, S::Used},
            {5, S::Taken, 5, S::OnMap, true, S::Taken},
            {5, S::OnMap, 5, S::Taken, true, S::OnMap},
            {5, S::Taken, 6, S::Used, false, S::Used},
        },
        [](const ItemProgress& item) { return item.ItemStatus; });
}

TEST(StatusRecords, NoteMovesFromActiveToTakenOnly) {
    using S = NoteStatus;
    CheckEquals<NoteProgress, S>(
        {
            {2, S::Taken, 2, S::Active, true, S::Taken},
            {2, S::Active, 2, S::Taken, true, S::Taken},
            {2, S::Active, 2, S::Active, true, S::Active},
            {2, S::Active, 3, S::Taken, false, S::Taken},
        },
        [](const NoteProgress& note) { return note.Status; });
}

TEST(StatusRecords, QuestMovesFromActiveOnly) {
    using S = QuestStatus;
    CheckEquals<QuestProgress, S>(
        {
            {1, S::Done, 1, S::Active, true, S::Done},
            {1, S::Active, 1, S::Done, true, S::Done},
            {1, S::Active, 1, S::Active, true, S::Active},
            {1, S::Active, 2, S::Done, false, S::Done},
        },
        [](const QuestProgress& quest) { return quest.Status; });
}

TEST(StatusRecords, ComparingWithNoneIsFalseAndChangesNothing) {
    ItemProgress item(5, ItemStatus::Taken);
    NoteProgress note(2, NoteStatus::Active);
    QuestProgress quest(1, QuestStatus::Active);
    EXPECT_FALSE(item.Equals(nullptr));
    EXPECT_FALSE(note.Equals(nullptr));
    EXPECT_FALSE(quest.Equals(nullptr));
    // A null argument offers no status to take over, so the records must still hold what they were
    // built with.
    EXPECT_EQ(item.ItemStatus, ItemStatus::Taken);
    EXPECT_EQ(note.Status, NoteStatus::Active);
    EXPECT_EQ(quest.Status, QuestStatus::Active);
}

TEST(StatusRecords, HashIsTheId) {
    EXPECT_EQ(ItemProgress(42, ItemStatus::Used).GetHashCode(), 42);
    EXPECT_EQ(NoteProgress(-3, NoteStatus::Taken).GetHashCode(), -3);
    EXPECT_EQ(QuestProgress(7, QuestStatus::Done).GetHashCode(), 7);
}
