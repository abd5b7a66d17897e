/*
 * Checks how two progress lists are merged by id and how vectors pass between the stored and the
 * engine form. A merge takes the stored list and then the current one: the first entry of an id
 * fixes its place, and later entries of that id can only raise its status. The same rule is
 * checked for items, quests and notes.
 */
#include "Infrastructure/Data/DataExtentions.h"
#include "Infrastructure/Data/ItemProgress.h"
#include "Infrastructure/Data/NoteProgress.h"
#include "Infrastructure/Data/QuestProgress.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Infrastructure::Data;

namespace {

// Flattens items to pairs, which compare with == and let a single check cover ids, statuses and
// order.
std::vector<std::pair<int, ItemStatus>> Entries(const std::vector<ItemProgress>& items) {
    std::vector<std::pair<int, ItemStatus>> entries;
    for (const ItemProgress& item : items)
        entries.emplace_back(item.Id, item.ItemStatus);
    return entries;
}

} // namespace

TEST(DataExtentions, UnionMergesLaterEntriesIntoTheFirstOfTheirId) {
    const std::vector<ItemProgress> stored = {{3, ItemStatus::Taken}};
    const std::vector<ItemProgress> current = {{3, ItemStatus::Used}, {4, ItemStatus::Taken}};
    const auto merged = DataExtentions::Union(stored, current);
    EXPECT_EQ(Entries(merged),
              (std::vector<std::pair<int, ItemStatus>>{{3, ItemStatus::Used}, {4, ItemStatus::Taken}}));
    // The merge must work on copies: item 3 becomes Used in the result while the stored list still
    // says Taken.
    EXPECT_EQ(stored[0].ItemStatus, ItemStatus::Taken);
}

TEST(DataExtentions, UnionKeepsOrderOfFirstAppearanceAndNeverMovesBack) {
    const std::vector<ItemProgress> stored = {{8, ItemStatus::Used}, {2, ItemStatus::Taken}, {8, ItemStatus::OnMap}};
    // Item 8 is Used first, so OnMap and Taken leave it alone; 2 stays Taken; 5 is new and goes
    // last.
    const std::vector<ItemProgress> current = {{5, ItemStatus::OnMap}, {2, ItemStatus::OnMap}, {8, ItemStatus::Taken}};
    EXPECT_EQ(Entries(DataExtentions::Union(stored, current)),
              (std::vector<std::pair<int, ItemStatus>>{
                  {8, ItemStatus::Used}, {2, ItemStatus::Taken}, {5, ItemStatus::OnMap}}));

    const std::vector<QuestProgress> quests =
        DataExtentions::Union(std::vector<QuestProgress>{{1, QuestStatus::Done}, {2, QuestStatus::Active}},
                              std::vector<QuestProgress>{{2, QuestStatus::Done}, {1, QuestStatus::Active}});
    ASSERT_EQ(quests.size(), 2u);
    EXPECT_EQ(quests[0].Status, QuestStatus::Done);
    EXPECT_EQ(quests[1].Status, QuestStatus::Done);

    const std::vector<NoteProgress> notes = DataExtentions::Union(std::vector<NoteProgress>{{4, NoteStatus::Taken}},
                                                                  std::vector<NoteProgress>{{4, NoteStatus::Active}});
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].Status, NoteStatus::Taken);
}

TEST(DataExtentions, VectorsConvertBothWays) {
    const Vector3Data data = DataExtentions::ToVectorData(glm::vec3(1.5f, -2.0f, 3.25f));
    EXPECT_EQ(data.X, 1.5f);
    EXPECT_EQ(data.Y, -2.0f);
    EXPECT_EQ(data.Z, 3.25f);
    EXPECT_EQ(DataExtentions::ToEngineVector(Vector3Data(-0.5f, 4.0f, 8.0f)), glm::vec3(-0.5f, 4.0f, 8.0f));
}
