/*
 * Checks the bus that turns a name into the event registered under it. Names arrive through
 * OnTriggerEvent or TriggerEvent, and both reach the same registrations. The fixture's events
 * write their label into a shared list when raised, so each test reads from the list which events
 * ran and in what order.
 */
#include "Infrastructure/Services/EventBus.h"
#include "core/SceneEvent.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Infrastructure::Services::EventBus;

namespace {

/// A bus and a few named events that record into one list when raised.
class Bus : public ::testing::Test {
protected:
    std::shared_ptr<Engine::SceneEvent<>> Event(const std::string& label) {
        auto event = std::make_shared<Engine::SceneEvent<>>();
        // The label is captured by value because the parameter is gone by the time the event is
        // raised.
        event->AddListener([this, label] { raised.push_back(label); });
        return event;
    }

    EventBus bus;
    std::vector<std::string> raised;
    LogCapture log;
};

} // namespace

TEST_F(Bus, AnAnswerRaisesTheEventOfItsNameOnly) {
    ASSERT_TRUE(bus.StartListening("Yes", Event("yes")));
    ASSERT_TRUE(bus.StartListening("No", Event("no")));
    bus.OnTriggerEvent.Invoke("Yes");
    EXPECT_EQ(raised, (std::vector<std::string>{"yes"}));
    bus.TriggerEvent("No");
    EXPECT_EQ(raised, (std::vector<std::string>{"yes", "no"}));
}

TEST_F(Bus, NamesThatNobodyRegisteredDoNothingAndReportNothing) {
    ASSERT_TRUE(bus.StartListening("Yes", Event("yes")));
    // Names must match exactly: another case, a trailing space or an empty name does not reach the
    // event registered as Yes.
    for (const char* name : {"Next", "yes", "Yes ", ""})
        bus.OnTriggerEvent.Invoke(name);
    bus.StopListening("Maybe");
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(Bus, ASecondRegistrationOfANameIsRefusedAndTheFirstStays) {
    ASSERT_TRUE(bus.StartListening("Yes", Event("first")));
    // Refused and logged instead of replacing the first, so the caller must check the result to
    // know whether its event is in use.
    EXPECT_FALSE(bus.StartListening("Yes", Event("second")));
    EXPECT_TRUE(log.HasError("'Yes'"));
    bus.TriggerEvent("Yes");
    EXPECT_EQ(raised, (std::vector<std::string>{"first"}));
}

TEST_F(Bus, StoppingRemovesTheNameSoItCanBeRegisteredAgain) {
    ASSERT_TRUE(bus.StartListening("Yes", Event("first")));
    bus.StopListening("Yes");
    // A stopped name counts as unknown, so this raises nothing.
    bus.TriggerEvent("Yes");
    EXPECT_TRUE(raised.empty());
    ASSERT_TRUE(bus.StartListening("Yes", Event("again")));
    bus.TriggerEvent("Yes");
    EXPECT_EQ(raised, (std::vector<std::string>{"again"}));
}

TEST_F(Bus, OtherListenersOfTheEntryPointHearEveryName) {
    std::vector<std::string> heard;
    // This listener hangs on the entry point itself and not on a name, so it also hears names that
    // have no event.
    bus.OnTriggerEvent.Add([&](const std::string& name) { heard.push_back(name); });
    ASSERT_TRUE(bus.StartListening("Yes", Event("yes")));
    bus.OnTriggerEvent.Invoke("Yes");
    bus.OnTriggerEvent.Invoke("Unknown");
    EXPECT_EQ(raised, (std::vector<std::string>{"yes"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"Yes", "Unknown"}));
}

TEST_F(Bus, AnEventMayUnregisterItselfWhileItRuns) {
    auto event = Event("once");
    event->AddListener([this] { bus.StopListening("Once"); });
    ASSERT_TRUE(bus.StartListening("Once", event));
    // Leaves the bus holding the event, so stopping from inside the run may drop its last owner
    // while its listeners are still being called. The second trigger then finds no such name, and
    // the list keeps a single entry.
    event.reset();
    bus.TriggerEvent("Once");
    bus.TriggerEvent("Once");
    EXPECT_EQ(raised, (std::vector<std::string>{"once"}));
}
