/*
 * Plays dialogue answers into a small level and checks which scene events they raise. An answer
 * travels from the bus's OnTriggerEvent to the event registered under that text, which then acts
 * on a door or an alarm. Names go on the bus when a container becomes active and come off when it
 * is deactivated or destroyed, so most tests switch objects on and off between answers. Listeners
 * added by Count write to the shared raised list, which shows which events ran and in what order.
 */
#include "Dialogue/EventContainer.h"
#include "Dialogue/DialogueContainer.h"
#include "Infrastructure/Services/EventBus.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "core/GameObject.h"
#include "data/AssetDatabase.h"
#include "game/Infrastructure/Services/StatusWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Infrastructure::Services::EventBus;

namespace {

// A speaker whose answers "Yes" and "No" open a door and sound an alarm, and a second speaker that also
// answers "Yes".
constexpr const char* EVENT_LEVEL = R"({"objects": [
  {"id": "speaker", "name": "Speaker", "components": [{"type": "EventContainer", "EventDictionaryElements": [
    {"Name": "Yes", "Event": [{"target": "#door", "method": "SetActive", "arg": true}]},
    {"Name": "No", "Event": [{"target": "#alarm", "method": "SetActive", "arg": true}]}]}]},
  {"id": "other", "name": "Other", "active": false, "components": [{"type": "EventContainer",
    "EventDictionaryElements": [{"Name": "Yes"}]}]},
  {"id": "door", "name": "Door", "active": false},
  {"id": "alarm", "name": "Alarm", "active": false}
]})";

/// The level above on the test's dialogue records, with the event bus registered.
class EventContainers : public StatusWorld {
protected:
    // The bus member is already built when this body runs. It has to be registered before the
    // scene loads, because the active speaker answers to its names straight after loading with no
    // further step.
    EventContainers() : StatusWorld(std::string(QR_FIXTURES_DIR) + "/status") {
        Infrastructure::Services::ServiceLocator::Container().RegisterService<EventBus>(bus);
        EXPECT_TRUE(LoadScene(EVENT_LEVEL));
    }

    // The result is dereferenced unchecked, so the object must carry a container: "Speaker" or
    // "Other", not "Door".
    EventContainer& Container(const std::string& object) { return *Find(object).GetComponent<EventContainer>(); }
    std::vector<std::string> Names(const std::string& object) {
        std::vector<std::string> names;
        for (const EventDictionaryElement& element : Container(object).EventDictionaryElements)
            names.push_back(element.Name);
        return names;
    }
    /// Counts the raises of every event of the object's container under its name.
    void Count(const std::string& object) {
        // Listens only to the elements present at the time of the call, so a test that replaces
        // the list must call this afterwards. The name is copied into the lambda and does not
        // depend on the element staying in place.
        for (const EventDictionaryElement& element : Container(object).EventDictionaryElements)
            element.Event->AddListener([this, name = element.Name] { raised.push_back(name); });
    }
    void Answer(const std::string& text) { bus->OnTriggerEvent.Invoke(text); }

    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::vector<std::string> raised;
};

} // namespace

TEST_F(EventContainers, AnAnswerRaisesItsEventWhileTheContainerIsActive) {
    Count("Speaker");
    Answer("Yes");
    EXPECT_TRUE(Find("Door").activeSelf());
    EXPECT_FALSE(Find("Alarm").activeSelf());
    EXPECT_EQ(raised, (std::vector<std::string>{"Yes"}));

    // An inactive container is off the bus, so this "No" leaves the alarm alone. Reactivating
    // registers the names again, and the same answer then works.
    Find("Speaker").SetActive(false);
    Answer("No");
    EXPECT_FALSE(Find("Alarm").activeSelf());
    Find("Speaker").SetActive(true);
    Answer("No");
    EXPECT_TRUE(Find("Alarm").activeSelf());
    EXPECT_EQ(raised, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(log.ErrorCount(), 0);
}

// Four links yield three names, with the repeated "Yes" kept. The result replaces the level's own
// entries: "Yes" used to carry a call on the door, and the rebuilt one has no persistent calls.
TEST_F(EventContainers, FindEventsListsEveryAnswerLinkInLinkOrder) {
    auto* dialogue = Engine::AssetDatabase::Load<DialogueContainer>("data/dialogues.json#1");
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->Id, 7);
    ASSERT_EQ(dialogue->NodeLinks.size(), 4u);
    EXPECT_EQ(dialogue->NodeLinks[2].BaseNodeGuid, "a");
    EXPECT_EQ(dialogue->NodeLinks[2].TargetNodeGuid, "c");

    Container("Speaker").FindEvents(dialogue);
    EXPECT_EQ(Names("Speaker"), (std::vector<std::string>{"Yes", "No", "Yes"}));
    EXPECT_EQ(Container("Speaker").EventDictionaryElements[0].Event->GetPersistentEventCount(), 0u);
}

TEST_F(EventContainers, ARepeatedNameIsRefusedWithAnErrorAndEndsTheRegistration) {
    // The list is swapped while the container is inactive, so that activation registers the new
    // names from scratch.
    Find("Speaker").SetActive(false);
    EventContainer& speaker = Container("Speaker");
    speaker.EventDictionaryElements = {EventDictionaryElement("Yes"), EventDictionaryElement("Yes"),
                                       EventDictionaryElement("No")};
    Count("Speaker");
    Find("Speaker").SetActive(true);
    EXPECT_TRUE(log.HasError("'Yes'"));
    // Each of the three events has a listener, yet one "Yes" is raised: the second "Yes" was
    // refused, and "No", which comes after it in the list, was not reached.
    Answer("Yes");
    Answer("No");
    EXPECT_EQ(raised, (std::vector<std::string>{"Yes"}));
}

TEST_F(EventContainers, AnotherContainerCannotTakeANameButItsDeactivationRemovesIt) {
    Count("Speaker");
    Find("Other").SetActive(true);
    EXPECT_TRUE(log.HasError("'Yes'"));
    Answer("Yes");
    EXPECT_EQ(raised, (std::vector<std::string>{"Yes"})) << "the first registration stays";

    // Removal goes by name, not by who registered it. Deactivating "Other" takes away the
    // speaker's "Yes" as well, so the next "Yes" raises nothing while "No" still works.
    Find("Other").SetActive(false);
    Answer("Yes");
    Answer("No");
    EXPECT_EQ(raised, (std::vector<std::string>{"Yes", "No"}));
}

TEST_F(EventContainers, ADestroyedContainerTakesItsNamesOffTheBus) {
    Count("Speaker");
    world.Destroy(Find("Speaker"));
    world.Tick(1.0 / 60);
    Answer("Yes");
    Answer("No");
    EXPECT_TRUE(raised.empty());
    // Registering succeeds only for a free name, so true here shows that "Yes" has left the bus.
    EXPECT_TRUE(bus->StartListening("Yes", std::make_shared<Engine::SceneEvent<>>()));
}
