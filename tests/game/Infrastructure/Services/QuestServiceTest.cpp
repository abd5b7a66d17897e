/*
 * Checks the quest journal, in which a quest goes from given to done and never back. ActivateQuest
 * and DoneQuest move a quest between two lists and announce each real step, while LoadProgress
 * fills the lists without announcing and works once until Clear. SaveProgress merges both lists
 * into the record by id. The events are logged as text in one shared list, so a test can check
 * their kind, quest and order together.
 */
#include "Infrastructure/Services/QuestService.h"
#include "Infrastructure/Data/PlayerProgress.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Infrastructure;
using Data::QuestProgress;
using Data::QuestStatus;
using StaticData::QuestData;

namespace {

using QuestEntries = std::vector<std::pair<int, QuestStatus>>;

/// Quests 1 to 4 in the catalogue, the service over it, and its events as "added 1", "done 2".
class Quests : public ::testing::Test {
protected:
    Quests() {
        for (int id = 1; id <= 4; ++id) {
            auto& quest = _quests.emplace_back(std::make_unique<QuestData>());
            quest->Id = id;
            catalogue.Quests.push_back(quest.get());
        }
        Listen(quests);
    }

    // Both events write to the same list, which preserves their order relative to each other. The
    // extra services made in the merge test are not passed here, so they add nothing to it.
    void Listen(Services::QuestService& service) {
        service.OnQuestAdded.Add([this](QuestData* quest) { events.push_back("added " + std::to_string(quest->Id)); });
        service.OnQuestDone.Add([this](QuestData* quest) { events.push_back("done " + std::to_string(quest->Id)); });
    }
    QuestData* Quest(int id) { return catalogue.FindById(id); }
    static std::vector<QuestProgress> RecordOf(const QuestEntries& entries) {
        std::vector<QuestProgress> saved;
        for (const auto& [id, status] : entries)
            saved.emplace_back(id, status);
        return saved;
    }
    // Gives pairs that can be compared directly, in record order, so a wrong position fails a test
    // just as a wrong status does.
    static QuestEntries EntriesOf(const std::vector<QuestProgress>& saved) {
        QuestEntries entries;
        for (const QuestProgress& entry : saved)
            entries.emplace_back(entry.Id, entry.Status);
        return entries;
    }

    // Owns the quests; the catalogue and the service's lists hold pointers to them, which tests
    // compare by address.
    std::vector<std::unique_ptr<QuestData>> _quests;
    QuestList catalogue;
    Services::QuestService quests{&catalogue};
    std::vector<std::string> events;
};

} // namespace

// Five calls produce two events. The repeated activation and the repeated completion are ignored,
// and so is activating the quest once it is done, which leaves it on the done list alone.
TEST_F(Quests, AQuestMovesForwardOnlyAndEachStepIsAnnouncedOnce) {
    quests.ActivateQuest(Quest(1));
    quests.ActivateQuest(Quest(1));
    quests.DoneQuest(Quest(1));
    quests.DoneQuest(Quest(1));
    quests.ActivateQuest(Quest(1));
    EXPECT_EQ(events, (std::vector<std::string>{"added 1", "done 1"}));
    EXPECT_TRUE(quests.ActiveQuests().empty());
    EXPECT_EQ(quests.DoneQuests(), (std::vector<QuestData*>{Quest(1)}));
}

TEST_F(Quests, AQuestNeverGivenCanBeDoneDirectly) {
    quests.ActivateQuest(Quest(2));
    // Quest 3 was never activated. It goes straight to the done list with a "done" event and no
    // "added" one before it, and quest 2 stays active.
    quests.DoneQuest(Quest(3));
    EXPECT_EQ(events, (std::vector<std::string>{"added 2", "done 3"}));
    EXPECT_EQ(quests.ActiveQuests(), (std::vector<QuestData*>{Quest(2)}));
    EXPECT_EQ(quests.DoneQuests(), (std::vector<QuestData*>{Quest(3)}));
}

TEST_F(Quests, SavingMergesIntoTheRecord) {
    struct Case {
        const char* what;
        QuestEntries saved;
        std::vector<int> activated;
        std::vector<int> done;
        QuestEntries expected;
    };
    // Within each list the order of the calls is kept: activating 2, then 1, and finishing 3 saves
    // 2, 1, 3. A saved entry is raised where it stands, so 4 Active followed by 4 Done becomes one
    // 4 Done, and activating a quest saved as Done leaves it Done.
    const std::vector<Case> cases = {
        {"active quests first, then done ones",
         {},
         {2, 1},
         {3},
         {{2, QuestStatus::Active}, {1, QuestStatus::Active}, {3, QuestStatus::Done}}},
        {"a quest saved Active and done since is written once, as Done",
         {{1, QuestStatus::Active}},
         {1},
         {1},
         {{1, QuestStatus::Done}}},
        {"Done never goes back",
         {{2, QuestStatus::Done}, {1, QuestStatus::Active}},
         {2},
         {},
         {{2, QuestStatus::Done}, {1, QuestStatus::Active}}},
        {"nothing given leaves the record, merging its repeats",
         {{4, QuestStatus::Active}, {4, QuestStatus::Done}},
         {},
         {},
         {{4, QuestStatus::Done}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This service starts empty and does not load the record, so the merge has to respect
        // saved statuses that the service itself knows nothing about.
        Services::QuestService fresh(&catalogue);
        for (const int id : c.activated)
            fresh.ActivateQuest(Quest(id));
        for (const int id : c.done)
            fresh.DoneQuest(Quest(id));
        Data::PlayerProgress progress;
        progress.GameProgress.Quests = RecordOf(c.saved);
        fresh.SaveProgress(progress);
        EXPECT_EQ(EntriesOf(progress.GameProgress.Quests), c.expected);
    }
}

TEST_F(Quests, LoadingFillsBothListsOnceWithoutAnnouncing) {
    Data::PlayerProgress progress;
    progress.GameProgress.Quests =
        RecordOf({{3, QuestStatus::Done}, {1, QuestStatus::Active}, {42, QuestStatus::Active}, {2, QuestStatus::Done}});
    quests.LoadProgress(progress);
    // The four entries are split by status, each list in record order. Quest 42 is not in the
    // catalogue and ends up in neither list.
    EXPECT_EQ(quests.ActiveQuests(), (std::vector<QuestData*>{Quest(1)}));
    EXPECT_EQ(quests.DoneQuests(), (std::vector<QuestData*>{Quest(3), Quest(2)}));
    EXPECT_TRUE(events.empty()) << "the journal shows saved quests without speaking them again";

    // Quest 4 is added to the record after the first load, so a second load that took effect would
    // make two active quests instead of one.
    progress.GameProgress.Quests.emplace_back(4, QuestStatus::Active);
    quests.LoadProgress(progress);
    EXPECT_EQ(quests.ActiveQuests().size(), 1u);

    // Loaded quests behave like given ones.
    quests.ActivateQuest(Quest(3));
    // Quest 3 was loaded as done, so activating it above is ignored. Quest 1 was loaded as active
    // and can be finished, which gives the single event.
    quests.DoneQuest(Quest(1));
    EXPECT_EQ(events, (std::vector<std::string>{"done 1"}));
}

TEST_F(Quests, ClearForgetsQuestsAndEveryListener) {
    quests.ActivateQuest(Quest(1));
    quests.DoneQuest(Quest(2));
    quests.Clear();
    EXPECT_TRUE(quests.ActiveQuests().empty());
    EXPECT_TRUE(quests.DoneQuests().empty());
    // Both events lose their listeners, so subscribers must be added again after a clear.
    EXPECT_FALSE(quests.OnQuestAdded.HasListeners());
    EXPECT_FALSE(quests.OnQuestDone.HasListeners());

    Data::PlayerProgress progress;
    progress.GameProgress.Quests = RecordOf({{2, QuestStatus::Done}});
    // Loading works after a clear and starts from empty lists: quest 2 appears once, although it
    // had also been done before.
    quests.LoadProgress(progress);
    EXPECT_EQ(quests.DoneQuests(), (std::vector<QuestData*>{Quest(2)}));
}
