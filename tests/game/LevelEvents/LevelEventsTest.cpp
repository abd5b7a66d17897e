/*
 * Exercises the level's event components through the effects a designer would wire to them. The
 * "Events" scene connects their events to flag objects, and the tests call a component or move a
 * body and then read the flags. A flag stays on once raised, so tests that care about number or
 * time attach listeners of their own. Timers are measured in game time, with the world ticked by
 * hand.
 */
#include "game/Logic/Interactive/InteractionWorld.h"

#include "LevelEvents/FindItemsOnScene.h"
#include "LevelEvents/SimpleEvent.h"
#include "LevelEvents/TimerEvent.h"
#include "LevelEvents/TriggerEnterEvent.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterController.h"

#include <vector>

namespace {

/// A level wired with the event components: each raises its event into a call that switches on a flag object
/// ("startFlag", "relayFlag", ...). The gate is a 2 m trigger box at (0, 1, 5); the search lists a candle and a bell
/// whose shelf is switched off.
class LevelEvents : public InteractionWorld {
protected:
    void SetUp() override { LoadScene("Events"); }

    // Reads the object's own switch. It tells that the event was raised at least once, not how
    // often.
    bool Raised(const std::string& flag) { return Find(flag).activeSelf(); }

    /// The game time of each raise of the event, from now on.
    const std::vector<float>& RaiseTimes(Engine::SceneEvent<>& event) {
        // The listener and the caller both keep a reference to this vector. Allocating it
        // separately keeps its address fixed when `_times` grows for another event.
        std::vector<float>& times = *_times.emplace_back(std::make_unique<std::vector<float>>());
        event.AddListener([&times] { times.push_back(Engine::Time::time()); });
        return times;
    }

private:
    std::vector<std::unique_ptr<std::vector<float>>> _times;
};

} // namespace

TEST_F(LevelEvents, EnableEventRaisesWhenTheLevelStartsAndSimpleEventOnEachCall) {
    // Loading the scene in SetUp has already started its objects, so this flag is on before the
    // test does anything.
    EXPECT_TRUE(Raised("startFlag"));
    EXPECT_FALSE(Raised("relayFlag"));
    auto& relay = Get<SimpleEvent>("Relay");
    int raised = 0;
    relay.OnEvent.AddListener([&raised] { ++raised; });
    relay.InvokeEvent();
    relay.InvokeEvent();
    EXPECT_TRUE(Raised("relayFlag"));
    EXPECT_EQ(raised, 2);
}

TEST_F(LevelEvents, ATimerRaisesAfterItsDelayOfGameTimeAndCallsDoNotCancelEachOther) {
    auto& timer = Get<TimerEvent>("Timer");
    const std::vector<float>& times = RaiseTimes(timer.OnTimer);
    // Even a delay of zero waits for the next tick.
    timer.InvokeEvent(0.0f);
    EXPECT_FALSE(Raised("timerFlag")) << "not inside the call";
    Tick();
    EXPECT_TRUE(Raised("timerFlag"));
    ASSERT_EQ(times.size(), 1u);

    const float start = Engine::Time::time();
    timer.InvokeEvent(3.0f);
    Seconds(1.0);
    // The second call comes one second after the first, with the same delay. The raises are
    // therefore due 3 s and 4 s after `start`, and the 6 s of waiting cover both; with the
    // zero-delay raise that makes three times.
    timer.InvokeEvent(3.0f);
    Seconds(5.0);
    ASSERT_EQ(times.size(), 3u);
    // Raises fall on whole frames, so one and a half frames of error are allowed.
    EXPECT_NEAR(times[1] - start, 3.0f, 1.5f * FRAME);
    EXPECT_NEAR(times[2] - times[1], 1.0f, 1.5f * FRAME);
}

TEST_F(LevelEvents, ATimerFollowsTheTimeScaleAndEndsSilentlyWithItsComponent) {
    auto& timer = Get<TimerEvent>("Timer");
    const std::vector<float>& times = RaiseTimes(timer.OnTimer);
    Engine::Time::SetTimeScale(0.0f);
    timer.InvokeEvent(1.0f);
    Seconds(3.0);
    EXPECT_TRUE(times.empty()) << "held while the game is paused";

    Engine::Time::SetTimeScale(0.5f);
    // At half speed 1.9 s give 0.95 s of game time, just short of the delay; 0.2 s more bring it
    // to 1.05 s.
    Seconds(1.9);
    EXPECT_TRUE(times.empty());
    Seconds(0.2);
    EXPECT_EQ(times.size(), 1u) << "a second of game time took two seconds at half speed";

    Engine::Time::SetTimeScale(1.0f);
    timer.InvokeEvent(0.5f);
    // The timer still has half a second pending here, and destroying its component must drop that
    // raise without an error.
    world.Destroy(timer);
    Seconds(1.0);
    EXPECT_EQ(times.size(), 1u);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(LevelEvents, ATriggerVolumeRaisesForThePlayerOnEveryEntryAndForNoOtherBody) {
    auto& gate = Get<TriggerEnterEvent>("Gate");
    int entries = 0;
    gate.OnTrigger.AddListener([&entries] { ++entries; });

    Engine::GameObject& walker = Engine::GameObject::Create("Walker");
    walker.SetTag("Player");
    walker.transform().SetPosition({0.0f, 0.0f, 1.0f});
    auto& capsule = walker.AddComponent<Engine::CharacterController>();
    capsule.SetCenter({0.0f, 1.0f, 0.0f});
    Tick();
    // The gate spans z 4 to 6. Forty steps of 0.2 m take the walker from z 1 to 9, clear of it on
    // the far side, and sixteen steps back bring it to 5.8, inside again.
    for (int i = 0; i < 40; ++i) { // in, through and out the far side
        capsule.Move({0.0f, 0.0f, 0.2f});
        Tick();
    }
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(Raised("gateFlag"));
    for (int i = 0; i < 16; ++i) { // back into it
        capsule.Move({0.0f, 0.0f, -0.2f});
        Tick();
    }
    EXPECT_EQ(entries, 2);

    Engine::GameObject& stranger = Engine::GameObject::Create("Stranger");
    stranger.transform().SetPosition({-6.0f, 1.0f, 5.0f});
    auto& body = stranger.AddComponent<Engine::BoxCollider>();
    body.SetKinematic(true);
    // The first tick lets the untagged body be known outside the gate, so the jump that follows
    // would be an entry if it were the player's.
    Tick();
    stranger.transform().SetPosition({0.0f, 1.0f, 5.0f});
    Tick();
    EXPECT_EQ(entries, 2) << "a body that is not the player's";
}

TEST_F(LevelEvents, FindItemsChecksEachListedObjectsOwnSwitch) {
    auto& search = Get<FindItemsOnScene>("Search");
    search.FindItems();
    EXPECT_TRUE(Raised("foundFlag")) << "the bell counts though its shelf is switched off";
    search.LoadItems();
    EXPECT_TRUE(Raised("loadedFlag"));

    int found = 0;
    search.OnFinded.AddListener([&found] { ++found; });
    // Adding 1 for found and 10 for loaded lets one number tell both events apart: 0 means
    // neither, 11 means one of each.
    search.OnLoaded.AddListener([&found] { found += 10; });
    Find("Candle").SetActive(false);
    search.FindItems();
    search.LoadItems();
    EXPECT_EQ(found, 0);

    Find("Candle").SetActive(true);
    // The candle is switched on again first, so that the missing bell is the sole reason for the
    // search to fail.
    world.DestroyImmediate(Find("Bell"));
    search.FindItems();
    EXPECT_EQ(found, 0) << "a destroyed object is not found";

    search.ItemsToSearch.clear();
    search.FindItems();
    search.LoadItems();
    EXPECT_EQ(found, 11) << "an empty list passes";
}
