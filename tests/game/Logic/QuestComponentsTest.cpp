/*
 * Drives a BaseQuest built from level JSON and checks how it follows the quest service and the
 * saved progress. A press on a level button goes through the QuestGiver to the service. The
 * BaseQuest answers the service's news of its own quest by raising OnActivated or OnDone, which
 * switch the door and the reward and bump the fixture's counters. The tests call LoadProgress on
 * the quest before they change anything in the service, as a level load would.
 */
#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Services/QuestService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Logic/BaseQuest.h"
#include "core/GameObject.h"
#include "data/AssetDatabase.h"
#include "game/Infrastructure/Services/StatusWorld.h"
#include "ui/Button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Infrastructure;
using Data::QuestProgress;
using Data::QuestStatus;
using Logic::BaseQuest;
using StaticData::QuestData;

namespace {

// A level where two buttons give and complete quest 1 through a QuestGiver, and the quest's BaseQuest opens a
// door when it is given and shows a reward when it is done.
constexpr const char* QUEST_LEVEL = R"({"objects": [
  {"id": "giver", "name": "Giver", "components": [{"type": "QuestGiver"}]},
  {"id": "give", "name": "Give", "components": [{"type": "Button", "onClick": [
    {"target": "#giver/QuestGiver", "method": "AddQuest", "arg": "data/quests.json#1"}]}]},
  {"id": "finish", "name": "Finish", "components": [{"type": "Button", "onClick": [
    {"target": "#giver/QuestGiver", "method": "DoneQuest", "arg": "data/quests.json#1"}]}]},
  {"id": "quest", "name": "Quest", "components": [{"type": "BaseQuest", "QuestData": "data/quests.json#1",
    "OnActivated": [{"target": "#door", "method": "SetActive", "arg": true}],
    "OnDone": [{"target": "#reward", "method": "SetActive", "arg": true}]}]},
  {"id": "door", "name": "Door", "active": false},
  {"id": "reward", "name": "Reward", "active": false}
]})";

/// The level above over the test's quest records, with a quest service and counters on the BaseQuest's events.
class QuestComponents : public StatusWorld {
protected:
    QuestComponents() : StatusWorld(std::string(QR_FIXTURES_DIR) + "/status") {
        // The service goes into the container before the level is built, so the level's objects
        // can find it from their first moment.
        Services::ServiceLocator::Container().RegisterService<Services::QuestService>(service);
        EXPECT_TRUE(LoadScene(QUEST_LEVEL));
        quest = Find("Quest").GetComponent<BaseQuest>();
        // These listeners sit beside the ones from the level data, so one event both switches a
        // level object and counts here.
        quest->OnActivated.AddListener([this] { ++activated; });
        quest->OnDone.AddListener([this] { ++done; });
    }

    void Press(const std::string& button) { Find(button).GetComponent<Engine::Button>()->Press(); }
    // Comparing these pointers with the service's lists relies on the database handing out the
    // same record for the same reference.
    QuestData* Quest(int id) {
        return Engine::AssetDatabase::Load<QuestData>("data/quests.json#" + std::to_string(id));
    }

    // Built after the StatusWorld constructor has been given the fixture folder and before this
    // class's constructor body registers it.
    std::shared_ptr<Services::QuestService> service =
        std::make_shared<Services::QuestService>(Engine::AssetDatabase::Load<QuestList>("data/quests.json#list"));
    BaseQuest* quest = nullptr;
    int activated = 0;
    int done = 0;
};

} // namespace

TEST_F(QuestComponents, LevelDataGivesAndCompletesTheQuestAndTheLevelFollows) {
    Data::PlayerProgress progress;
    // Loading an empty record raises nothing, so the door is still shut before the first press.
    quest->LoadProgress(progress);
    EXPECT_FALSE(Find("Door").activeSelf());

    Press("Give");
    EXPECT_EQ(service->ActiveQuests(), (std::vector<QuestData*>{Quest(1)}));
    EXPECT_TRUE(Find("Door").activeSelf());
    EXPECT_FALSE(Find("Reward").activeSelf());

    Press("Finish");
    EXPECT_EQ(service->DoneQuests(), (std::vector<QuestData*>{Quest(1)}));
    EXPECT_TRUE(Find("Reward").activeSelf());
    // Still 1 after Finish: completing the quest does not raise its activation a second time.
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(QuestComponents, ALoadReplaysTheSavedStateOfItsQuestOnly) {
    struct Case {
        const char* what;
        std::vector<QuestProgress> saved;
        int activated;
        int done;
    };
    // Each case holds the saved entries and the expected number of OnActivated and OnDone calls. A
    // finished quest replays only OnDone, and the last case puts quest 2 first, so the entry must
    // be found by its id and not by its place.
    const std::vector<Case> cases = {
        {"not in the record", {}, 0, 0},
        {"another quest", {{2, QuestStatus::Done}}, 0, 0},
        {"active", {{1, QuestStatus::Active}}, 1, 0},
        {"done", {{2, QuestStatus::Active}, {1, QuestStatus::Done}}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same BaseQuest is loaded in each round, so the counts start again from zero.
        activated = done = 0;
        Data::PlayerProgress progress;
        progress.GameProgress.Quests = c.saved;
        quest->LoadProgress(progress);
        EXPECT_EQ(activated, c.activated);
        EXPECT_EQ(done, c.done);
    }
}

TEST_F(QuestComponents, ItFollowsOnlyItsOwnQuestAndOnceAfterRepeatedLoads) {
    Data::PlayerProgress progress;
    quest->LoadProgress(progress);
    // If the second load subscribed again, the one completion further down would count as 2.
    quest->LoadProgress(progress);
    service->ActivateQuest(Quest(2));
    service->DoneQuest(Quest(2));
    EXPECT_EQ(activated + done, 0);
    service->DoneQuest(Quest(1));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(activated, 0) << "a quest done directly was never given";
}

TEST_F(QuestComponents, ADestroyedQuestStopsListeningToTheService) {
    Data::PlayerProgress progress;
    quest->LoadProgress(progress);
    EXPECT_TRUE(service->OnQuestAdded.HasListeners());
    world.Destroy(Find("Quest"));
    // A frame passes so that the destruction has gone through before the listeners are checked.
    world.Tick(1.0 / 60);
    EXPECT_FALSE(service->OnQuestAdded.HasListeners());
    EXPECT_FALSE(service->OnQuestDone.HasListeners());
    // The giver and the service work on without a BaseQuest: the quest still becomes active.
    Press("Give");
    EXPECT_EQ(service->ActiveQuests().size(), 1u);
}

TEST_F(QuestComponents, TheLevelStateFindsTheQuestAmongTheSavers) {
    std::vector<Services::ISavedProgress*> savers;
    for (Engine::Component* component : world.FindObjectsOfType<Engine::Component>())
        if (auto* saver = dynamic_cast<Services::ISavedProgress*>(component))
            savers.push_back(saver);
    // Equality of the whole list shows that the quest is found once and that the giver and the
    // buttons are not savers.
    EXPECT_EQ(savers, (std::vector<Services::ISavedProgress*>{quest}));
}
