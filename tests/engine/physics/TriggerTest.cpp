/*
 * Checks which enter and exit calls reach behaviours when colliders cross a trigger volume. The
 * fixture builds a floor and one zone, and loggers on the zone and on whatever moves into it
 * append to one shared list, which the tests compare with an exact sequence. Overlaps are found
 * during a world tick, so a test places or moves a collider, ticks, then reads the list. Exits
 * caused by disabling or immediate destruction are expected without a tick. The list is cleared
 * between stages so that an expectation covers just the latest calls.
 */
#include "engine/physics/PhysicsFixture.h"

#include "core/Behaviour.h"
#include "physics/PhysicsWorld.h"
#include "support/LogCapture.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

using Calls = std::vector<std::string>;

/// Writes "<object>: enter <other object>" / "<object>: exit <other object>". Shares the list, since the world's
/// teardown still reports exits.
class TriggerLog : public Behaviour {
public:
    explicit TriggerLog(std::shared_ptr<Calls> calls) : _calls(std::move(calls)) {}
    void OnTriggerEnter(Collider& other) override { Record("enter", other); }
    void OnTriggerExit(Collider& other) override { Record("exit", other); }

private:
    void Record(const char* what, Collider& other) {
        // The receiver's name comes first, so one contact gives two different strings and the list
        // also shows which side was told first.
        _calls->push_back(gameObject().name() + ": " + what + " " + other.gameObject().name());
    }
    std::shared_ptr<Calls> _calls;
};

// Throws out of the callback, so a test can see that the error is logged and the receivers after
// it still run.
class ThrowingOnTrigger : public Behaviour {
public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("trap sprung"); }
};

class Triggers : public PhysicsFixture {
protected:
    Triggers() {
        Floor();
        // Centre z = 5 and size 2 put the faces at z = 4 and z = 6; the distances walked in the
        // tests are counted from these.
        zone = &Trigger("Zone", {0, 1, 5}, {2, 2, 2});
        zone->gameObject().AddComponent<TriggerLog>(shared);
    }

    /// A controller standing inside the zone, entered and told so.
    CharacterController& PlayerInside() {
        CharacterController& player = Controller("Player", {0, 0, 5});
        player.gameObject().AddComponent<TriggerLog>(shared);
        // The player is created inside the zone, but the pair exists only once a physics step has
        // found the overlap.
        world.Tick(FRAME);
        EXPECT_EQ(calls, (Calls{"Zone: enter Player", "Player: enter Zone"}));
        // The enters are checked and dropped here, so callers see just what their own action
        // causes.
        calls.clear();
        return player;
    }

    std::shared_ptr<Calls> shared = std::make_shared<Calls>();
    // Members are initialised in declaration order, so the shared list has to stay declared above
    // this reference to it.
    Calls& calls = *shared;
    // Set in the constructor body, and pointed at a new collider when a test case has destroyed
    // the old one.
    BoxCollider* zone = nullptr;
};

} // namespace

TEST_F(Triggers, ControllerWalkingThroughAVolumeGetsOneEnterAndOneExitOnBothObjects) {
    CharacterController& player = Controller("Player", {0, 0, 0});
    player.gameObject().AddComponent<TriggerLog>(shared);

    Walk(player, {0, 0, 0.05f}, 60); // 3 m: the capsule's front is still short of the zone at z = 4
    EXPECT_TRUE(calls.empty());
    Walk(player, {0, 0, 0.05f}, 20); // 4 m: in
    EXPECT_EQ(calls, (Calls{"Zone: enter Player", "Player: enter Zone"}));
    // 120 steps in all bring the player's centre to about z = 6, the far face, with the back of
    // the capsule still inside.
    Walk(player, {0, 0, 0.05f}, 40); // still inside: nothing more
    EXPECT_EQ(calls.size(), 2u);
    // 200 steps in all end near z = 10, well past the far face.
    Walk(player, {0, 0, 0.05f}, 80); // out the far side
    EXPECT_EQ(calls, (Calls{"Zone: enter Player", "Player: enter Zone", "Zone: exit Player", "Player: exit Zone"}));
}

TEST_F(Triggers, OnlyCollidersThatMoveThemselvesAreNoticed) {
    struct Case {
        const char* name;
        // Applied after the box exists and before its first tick, so physics steps it with its
        // final settings.
        std::function<void(Collider&)> mark;
        bool noticed;
    };
    const Case cases[] = {
        {"static box", [](Collider&) {}, false},
        {"kinematic box", [](Collider& box) { box.SetKinematic(true); }, true},
        {"box a module moves", [](Collider& box) { box.SetMovesItself(true); }, true},
        {"static trigger", [](Collider& box) { box.SetIsTrigger(true); }, false},
        {"kinematic trigger",
         [](Collider& box) {
             box.SetIsTrigger(true);
             box.SetKinematic(true);
         },
         true},
    };
    for (const Case& c : cases) {
        calls.clear();
        // A unit box at z = 8 spans 7.5 to 8.5 and is clear of the zone, which ends at z = 6.
        BoxCollider& box = Box(c.name, {0, 1, 8}, glm::vec3(1.0f));
        box.gameObject().AddComponent<TriggerLog>(shared);
        c.mark(box);
        world.Tick(FRAME);
        // The transform is set directly, with no Move call, so whether the box is noticed depends
        // on its flags alone.
        box.transform().SetPosition({0, 1, 5}); // into the zone
        world.Tick(FRAME);
        const Calls expected =
            c.noticed ? Calls{std::string("Zone: enter ") + c.name, std::string(c.name) + ": enter Zone"} : Calls{};
        EXPECT_EQ(calls, expected) << c.name;
        // Empties the zone for the next case. An exit reported by this is dropped by the clear at
        // the top of the loop.
        world.DestroyImmediate(box.gameObject());
    }
}

// The reach overlaps its own character from the first step, so a missing parent check would add
// "Reach" lines to the list.
TEST_F(Triggers, ACharactersOwnTriggerDoesNotReportItsCharacter) {
    CharacterController& player = Controller("Player", {0, 0, 10});
    player.gameObject().AddComponent<TriggerLog>(shared);
    BoxCollider& reach = Trigger("Reach", {0, 1, 10}, glm::vec3(3.0f));
    reach.gameObject().SetParent(&player.gameObject());
    reach.gameObject().AddComponent<TriggerLog>(shared);
    // 80 steps of 0.05 take the player from z = 10 to about z = 6. The reach extends 1.5 ahead and
    // touches the zone first, when the player is near z = 7.5.
    Walk(player, {0, -0.05f, -0.05f}, 80); // the reach is dragged into the zone with the player
    EXPECT_EQ(calls, (Calls{"Zone: enter Player", "Player: enter Zone"}))
        << "the reach itself stands still in the player's own space, so only the player is noticed";
}

TEST_F(Triggers, LeavingByBeingSwitchedOffDeactivatedOrDestroyedIsAnExit) {
    struct Case {
        const char* name;
        // Ends the overlap in one particular way; the list is compared right after it returns.
        std::function<void(World&, CharacterController&, BoxCollider&)> leave;
        Calls expected;
    };
    const Case cases[] = {
        {"controller disabled",
         [](World&, CharacterController& p, BoxCollider&) { p.SetEnabled(false); },
         {"Zone: exit Player", "Player: exit Zone"}},
        // The player's own components are inactive with their object, so only the zone hears.
        {"player deactivated",
         [](World&, CharacterController& p, BoxCollider&) { p.gameObject().SetActive(false); },
         {"Zone: exit Player"}},
        {"player destroyed at the end of the frame",
         [](World& w, CharacterController& p, BoxCollider&) {
             // Destroy leaves the object in place until the frame ends, so this case needs a tick
             // of its own before the list is compared.
             w.Destroy(p.gameObject());
             w.Tick(FRAME);
         },
         {"Zone: exit Player"}},
        {"zone collider destroyed",
         [](World& w, CharacterController&, BoxCollider& z) { w.DestroyImmediate(z); },
         {"Zone: exit Player", "Player: exit Zone"}},
        {"zone disabled",
         [](World&, CharacterController&, BoxCollider& z) { z.SetEnabled(false); },
         {"Zone: exit Player", "Player: exit Zone"}},
    };
    // Taken before the loop, since one case destroys the collider but leaves its object, which
    // still carries the log.
    GameObject& zoneObject = zone->gameObject();
    for (const Case& c : cases) {
        CharacterController& player = PlayerInside();
        // These references tell afterwards whether the case destroyed the component; the plain
        // reference and pointer cannot be asked that.
        const Ref<CharacterController> playerRef(player);
        const Ref<BoxCollider> zoneRef(zone);
        c.leave(world, player, *zone);
        EXPECT_EQ(calls, c.expected) << c.name;
        // The pair itself must be gone too, or a later step could report the same exit again.
        EXPECT_EQ(world.Find<PhysicsWorld>()->triggerPairCount(), 0u) << c.name;
        calls.clear();
        world.Tick(FRAME);
        EXPECT_TRUE(calls.empty()) << c.name << ": nothing more on the next frame";

        // Put the scene back for the next case.
        if (playerRef)
            world.DestroyImmediate(playerRef->gameObject());
        // A fresh BoxCollider has neither the zone's size nor its trigger flag, so both are set
        // again.
        if (!zoneRef) {
            zone = &zoneObject.AddComponent<BoxCollider>();
            zone->SetSize({2, 2, 2});
            zone->SetIsTrigger(true);
        }
        zone->SetEnabled(true);
        calls.clear();
    }
}

// Switching off ends the pair, so switching on counts as a new entry, found at the next tick and
// not inside SetEnabled.
TEST_F(Triggers, ASwitchedOffColliderEntersAgainWhenSwitchedBackOn) {
    CharacterController& player = PlayerInside();
    player.SetEnabled(false);
    calls.clear();
    player.SetEnabled(true);
    EXPECT_TRUE(calls.empty()) << "enters are found at the physics step";
    world.Tick(FRAME);
    EXPECT_EQ(calls, (Calls{"Zone: enter Player", "Player: enter Zone"}));
}

TEST_F(Triggers, OnlyActiveComponentsHearAndAFailingOneDoesNotSilenceTheOthers) {
    LogCapture log;
    auto& silenced = zone->gameObject().AddComponent<TriggerLog>(shared);
    silenced.SetEnabled(false);
    // Sits between the fixture's log and the last one, so the second "Zone: enter Player" can only
    // appear if the calls go on after the throw.
    zone->gameObject().AddComponent<ThrowingOnTrigger>();
    zone->gameObject().AddComponent<TriggerLog>(shared);

    Controller("Player", {0, 0, 5}).gameObject().AddComponent<TriggerLog>(shared);
    world.Tick(FRAME);
    // The zone's first and last logs hear it, the disabled one does not; the player hears it after the failure.
    EXPECT_EQ(calls, (Calls{"Zone: enter Player", "Zone: enter Player", "Player: enter Zone"}));
    EXPECT_TRUE(log.HasError("ThrowingOnTrigger on 'Zone' failed in OnTriggerEnter: trap sprung"));
}
