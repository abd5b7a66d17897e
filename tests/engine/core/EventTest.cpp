/*
 * Checks that an event calls its listeners in the order they were added, removes them by token and
 * copes with changes made during a call. The scene variant adds persistent calls, which are tied
 * to a target's life record. Calls are noted in local lists or counters and compared after
 * invoking.
 */
#include "core/Event.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::Event;
using Engine::ListenerToken;

TEST(Event, InvokeWithoutListenersDoesNothing) {
    Event<int> event;
    EXPECT_FALSE(event.HasListeners());
    event.Invoke(1);
}

TEST(Event, ListenersRunInOrderAndAreRemovedByToken) {
    Event<int> event;
    std::vector<int> calls;
    // The entries encode argument and listener: 12 is the second listener called with 1.
    ListenerToken first = event.Add([&](int v) { calls.push_back(v * 10 + 1); });
    event.Add([&](int v) { calls.push_back(v * 10 + 2); });
    event.Invoke(1);
    event.Remove(first);
    event.Remove(first);  // removing twice is harmless
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{11, 12, 22}));
}

TEST(Event, IdenticalListenersAreDistinguishedByToken) {
    Event<> event;
    int calls = 0;
    auto count = [&] { ++calls; };
    ListenerToken a = event.Add(count);
    event.Add(count);
    event.Remove(a);
    event.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(Event, InvokeWalksASnapshotSoListenersMayChangeTheList) {
    Event<> event;
    std::vector<int> calls;
    ListenerToken self = 0;
    ListenerToken second = 0;
    // The tokens are captured by reference because they are assigned after this lambda is made.
    // The first round gives 1 and 2, and the second gives 3 from the listener added during the
    // first.
    self = event.Add([&] {
        calls.push_back(1);
        event.Remove(self);
        event.Remove(second);  // still called in this round: the round walks a snapshot
        event.Add([&] { calls.push_back(3); });
    });
    second = event.Add([&] { calls.push_back(2); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

#include "core/SceneEvent.h"

TEST(SceneEvent, DesignerCallsRunBeforeRuntimeListenersAndSurviveRemoveAll) {
    Engine::SceneEvent<int> event;
    std::vector<std::string> calls;
    event.AddListener([&](int v) { calls.push_back("runtime " + std::to_string(v)); });
    // Added after the runtime listener, yet it must run before it.
    event.AddPersistentCall({nullptr, "designer", [&](int v) { calls.push_back("designer " + std::to_string(v)); }});
    event.Invoke(7);
    event.RemoveAllListeners();
    event.Invoke(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"designer 7", "runtime 7", "designer 8"}));
}

TEST(SceneEvent, CallToADestroyedTargetIsSkipped) {
    Engine::SceneEvent<> event;
    auto life = std::make_shared<Engine::ObjectLife>();
    int calls = 0;
    event.AddPersistentCall({life, "target", [&] { ++calls; }});
    event.Invoke();
    // Marks the target as destroyed while the record itself still exists.
    life->alive = false;
    event.Invoke();
    EXPECT_EQ(calls, 1);
}
