/*
 * Tests swinging and locked doors in a small scene of their own. Most tests call Select or
 * OpenByBot directly to time the swing; those about the aim go through the look ray with Aim and
 * Use. CanUse is false during a swing, so FramesUntilResting serves both as the wait and as the
 * measurement. Save and Reload pass the state through `progress`, where the key's status decides
 * whether the lock is still shut.
 */
#include "game/Logic/Interactive/InteractionWorld.h"

#include "Logic/Interactive/ClosedDoor.h"
#include "Logic/Interactive/Door.h"
#include "StaticData/ItemData.h"
#include "audio/AudioSource.h"
#include "physics/BoxCollider.h"

#include <cmath>
#include <string>
#include <vector>

using Infrastructure::Data::ItemProgress;
using Infrastructure::Data::ItemStatus;
using Logic::Interactive::ClosedDoor;
using Logic::Interactive::Door;

namespace {

/// A row of doors hinged 2 m ahead of the camera: Door (90° at 90°/s about Y), Ajar (10° at 20°/s), Hatch (60° at
/// 120°/s about X), Flat (0.05°: every swing ends at once) and Locked (90° at 90°/s, opened by the key item 1).
class Doors : public InteractionWorld {
protected:
    void SetUp() override {
        // The doors and the player must exist before ReadProgress hands them the record.
        LoadScene("Doors");
        SpawnPlayer();
        ReadProgress();
    }

    // Finds the door in the scene loaded now. A reference taken before Reload belongs to the
    // former scene and must not be used after it.
    Door& DoorNamed(const std::string& name) { return Get<Door>(name); }
    ClosedDoor& Locked() { return Get<ClosedDoor>("Locked"); }
    glm::vec3 Angles(const std::string& name) { return Find(name).transform().localEulerAngles(); }
    bool ColliderOn(const std::string& name) { return Get<Engine::BoxCollider>(name).enabled(); }
    bool Sounding(const std::string& name) { return Get<Engine::AudioSource>(name).isPlaying(); }

    /// Frames until the door's swing has ended (it can be used again).
    int FramesUntilResting(Door& door) {
        // Returns 0 for a door at rest. The limit of 600 ends the wait for a door that never
        // settles, and the frame counts expected by the tests then fail.
        int frames = 0;
        while (!door.CanUse() && frames < 600) {
            Tick();
            ++frames;
        }
        return frames;
    }

    /// Looks at a door's panel from 2 m in front of it (the panel spans 1.2 m from its hinge along +X).
    void AimAtDoor(const std::string& name) {
        const glm::vec3 hinge = Find(name).transform().position();
        // 0.6 is the middle of the 1.2 m panel. The tick lets the look ray notice the new view.
        Aim({hinge.x + 0.6f, 1.1f, 0.0f}, {hinge.x + 0.6f, 1.1f, 2.0f});
        Tick();
    }
    void AimAway() {
        // Far off along X, so that the look ray leaves the door it was on.
        Aim({40.0f, 1.1f, 0.0f}, {40.0f, 1.1f, 2.0f});
        Tick();
    }
    bool PanelShown() { return Find("UsablePanel").activeSelf(); }

    StaticData::ItemData* Key() { return Engine::AssetDatabase::Load<StaticData::ItemData>("data/items.json#1"); }

    int Count(Engine::SceneEvent<>& event) {
        // The listener and the fixture share the number, so it stays readable whichever is gone
        // first. Calls are counted from here on, so this must come before the use under test.
        auto counter = std::make_shared<int>(0);
        event.AddListener([counter] { ++*counter; });
        _counters.push_back(counter);
        // The index for Counted: the first counter of a test is 0, the next 1.
        return static_cast<int>(_counters.size()) - 1;
    }
    int Counted(int counter) const { return *_counters[counter]; }

    /// Every participant writes its share, as a save does.
    void Save() {
        // The inventory is no component of the scene, so the loop below would not reach it.
        inventory->SaveProgress(progress);
        for (Engine::Component* component : world.FindObjectsOfType<Engine::Component>())
            if (auto* saver = dynamic_cast<Infrastructure::Services::ISavedProgress*>(component))
                saver->SaveProgress(progress);
    }
    /// The level loaded again after a restart: the inventory is emptied and reads the record again.
    void Reload() {
        // Emptied first, so that what it holds afterwards comes from the record alone.
        inventory->Clear();
        LoadScene("Doors");
        ReadProgress();
    }

    // Handed to AddItem, which takes an event; no test listens to it.
    Engine::SceneEvent<> offered;

private:
    std::vector<std::shared_ptr<int>> _counters;
};

} // namespace

TEST_F(Doors, ADoorSwingsItsAngleAtItsSpeedWithItsColliderOff) {
    struct Case {
        const char* name;
        int axis; // 0: X, 1: Y
        float maxAngle;
        int frames;
    };
    // The frames follow from angle and speed at 60 frames a second: 90° at 90°/s is one second, 60
    // frames; 60° at 120°/s is half a second, 30 frames.
    for (const Case& c : {Case{"Door", 1, 90.0f, 60}, Case{"Hatch", 0, 60.0f, 30}}) {
        SCOPED_TRACE(c.name);
        Door& door = DoorNamed(c.name);
        door.Select();
        // Checked without a tick in between: the swing and the switched-off collider begin inside
        // Select.
        EXPECT_FALSE(door.CanUse());
        EXPECT_FALSE(ColliderOn(c.name));
        EXPECT_NEAR(FramesUntilResting(door), c.frames, 1);
        EXPECT_TRUE(door.IsOpen());
        EXPECT_TRUE(ColliderOn(c.name));
        EXPECT_NEAR(Angles(c.name)[c.axis], c.maxAngle, Door::EPS);
        // 1 - axis picks the other of X and Y: 0 for Door, 1 for Hatch.
        EXPECT_NEAR(Angles(c.name)[1 - c.axis], 0.0f, 1e-3f) << "the other axis stays";

        door.Select();
        EXPECT_NEAR(FramesUntilResting(door), c.frames, 1);
        EXPECT_FALSE(door.IsOpen());
        EXPECT_NEAR(Angles(c.name)[c.axis], 0.0f, Door::EPS);
    }
    const std::vector<nlohmann::json> ended = Traced("door_swing_ended");
    // Two doors, each opened and closed. The first two entries are Door's, as Hatch swings after
    // it.
    ASSERT_EQ(ended.size(), 4u);
    EXPECT_EQ(ended[0]["door"], "Door");
    EXPECT_EQ(ended[0]["open"], true);
    EXPECT_EQ(ended[1]["open"], false);
    EXPECT_EQ(Traced("door_swing_started").size(), 4u);
}

TEST_F(Doors, AUseDuringASwingIsIgnored) {
    Door& door = DoorNamed("Door");
    door.Select();
    // Half of the 60-frame swing. If the second use restarted it, 60 frames would be left instead
    // of 30; if it reversed the swing, the door would end closed.
    Tick(30);
    door.Select();
    EXPECT_NEAR(FramesUntilResting(door), 30, 1) << "the swing ran on as it was";
    EXPECT_TRUE(door.IsOpen());
    EXPECT_NEAR(Angles("Door").y, 90.0f, Door::EPS);
}

TEST_F(Doors, TheRayLetsGoOfASwingingDoorAndFindsItAgainWhenItRests) {
    Door& ajar = DoorNamed("Ajar");
    std::vector<std::string> calls;
    // One list for both events, so their order is checked along with their number.
    ajar.OnHoverEnter.AddListener([&calls] { calls.push_back("enter"); });
    ajar.OnHoverExit.AddListener([&calls] { calls.push_back("exit"); });
    AimAtDoor("Ajar");
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(TextOf("UsableName"), "Door");

    // The swing switches the collider off, and the next frame's ray then passes through the door
    // and reports it left.
    Use();
    Tick();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "exit"})) << "a door without its collider counts as left";

    // 10° at 20°/s take about 30 frames, after which the collider is back for the ray to hit.
    FramesUntilResting(ajar);
    Tick();
    EXPECT_TRUE(PanelShown()) << "the door, 10° open, is in the aim again";
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "exit", "enter"}));
}

TEST_F(Doors, ADoorWithinToleranceOfItsEndFinishesEverySwingAtOnce) {
    Door& flat = DoorNamed("Flat");
    // 0.05° lies within Door::EPS, so the swing begins and ends inside this call and the checks
    // need no tick.
    flat.Select();
    EXPECT_TRUE(flat.IsOpen());
    EXPECT_TRUE(flat.CanUse());
    EXPECT_TRUE(ColliderOn("Flat"));
    EXPECT_TRUE(Sounding("Flat")) << "the opening sound plays";
    EXPECT_NEAR(Angles("Flat").y, 0.0f, 1e-4f) << "no step was taken";

    flat.Select();
    EXPECT_FALSE(flat.IsOpen());
}

TEST_F(Doors, TheEnemyOpensOnlyAClosedRestingDoor) {
    Door& door = DoorNamed("Door");
    door.OpenByBot();
    EXPECT_FALSE(door.CanUse());
    EXPECT_TRUE(Sounding("Door"));
    Tick(30);
    // Halfway through the swing this call must change nothing, which leaves 30 frames to run.
    door.OpenByBot();
    EXPECT_NEAR(FramesUntilResting(door), 30, 1);
    EXPECT_TRUE(door.IsOpen());

    door.OpenByBot();
    EXPECT_TRUE(door.CanUse()) << "an open door is left as it is";
    EXPECT_TRUE(door.IsOpen());
    // Three calls, one swing: those made during the swing and on the open door started none.
    EXPECT_EQ(Traced("door_swing_started").size(), 1u);
}

TEST_F(Doors, ALockedDoorWithoutItsKeyRefusesEveryUse) {
    const int closed = Count(Locked().OnClosed);
    for (int use = 1; use <= 2; ++use) {
        Locked().Select();
        EXPECT_EQ(Counted(closed), use);
        EXPECT_TRUE(Sounding("Locked")) << "the locked sound plays";
        // Leaves time for a swing that must not come; the angle and the trace below would show it.
        Tick(40);
    }
    EXPECT_TRUE(Locked().IsClosed());
    EXPECT_TRUE(Locked().CanUse());
    EXPECT_NEAR(Angles("Locked").y, 0.0f, 1e-4f);
    EXPECT_TRUE(Traced("door_swing_started").empty());
}

TEST_F(Doors, TheKeyUnlocksWithoutMovingTheDoorAndTheNextUseOpensIt) {
    // The key is in the inventory before the first use, which therefore spends it on the lock
    // instead of being refused.
    inventory->AddItem(Key(), offered);
    const int opened = Count(Locked().OnOpen);
    const int closed = Count(Locked().OnClosed);
    AimAtDoor("Locked");
    EXPECT_EQ(TextOf("UsableName"), "Locked door");

    Use();
    EXPECT_EQ(Counted(opened), 1);
    EXPECT_EQ(Counted(closed), 0);
    EXPECT_FALSE(Locked().IsClosed());
    EXPECT_TRUE(inventory->Inventory.empty()) << "the key is spent";
    EXPECT_TRUE(Locked().CanUse()) << "the door did not move";
    EXPECT_FALSE(Sounding("Locked"));
    ASSERT_EQ(Traced("lock_opened").size(), 1u);
    EXPECT_EQ(Traced("lock_opened")[0]["door"], "Locked");

    Tick(5);
    EXPECT_FALSE(PanelShown()) << "the door stayed in the aim, so the panel stays hidden";
    // Looking away and back makes the ray find the door anew, and the use after it meets a door
    // without its lock.
    AimAway();
    AimAtDoor("Locked");
    Use();
    EXPECT_FALSE(Locked().CanUse()) << "the next use swings it open";
    FramesUntilResting(Locked());
    EXPECT_TRUE(Locked().IsOpen());

    // The spent key has left the inventory but is still recorded, as Used, and that entry keeps
    // the door unlocked at later loads.
    Save();
    ASSERT_EQ(progress.GameProgress.SavedItems.size(), 1u);
    EXPECT_EQ(progress.GameProgress.SavedItems[0].ItemStatus, ItemStatus::Used);
}

TEST_F(Doors, TheSavedKeyDecidesTheLockAtTheNextLoad) {
    for (const ItemStatus status : {ItemStatus::Used, ItemStatus::Taken}) {
        SCOPED_TRACE(static_cast<int>(status));
        // Replaces the whole list, so the key's status is the one thing that differs between the
        // two loads: Used leaves the door unlocked, Taken leaves it locked.
        progress.GameProgress.SavedItems = {ItemProgress(1, status)};
        Reload();
        EXPECT_EQ(Locked().IsClosed(), status != ItemStatus::Used);
        EXPECT_FALSE(Locked().IsOpen());
    }
    progress.GameProgress.SavedItems = {ItemProgress(1, ItemStatus::Used)};
    Reload();
    // No key is needed and no use is lost on unlocking: the first one starts the swing.
    Locked().Select();
    EXPECT_FALSE(Locked().CanUse()) << "an unlocked door opens at the first use";
}

TEST_F(Doors, TheEnemyOpensALockedDoorAndTheLockStillHolds) {
    const int closed = Count(Locked().OnClosed);
    Locked().OpenByBot();
    FramesUntilResting(Locked());
    // IsOpen tells of the door's position and IsClosed of its lock, so both can be true at once.
    EXPECT_TRUE(Locked().IsOpen());
    EXPECT_TRUE(Locked().IsClosed());

    // The lock is asked before the position, so OnClosed fires and the door stays open.
    Locked().Select();
    EXPECT_EQ(Counted(closed), 1) << "the player meets the lock instead of closing the door";
    EXPECT_TRUE(Locked().CanUse());
    EXPECT_TRUE(Locked().IsOpen());
}

TEST_F(Doors, ADoorOpenAtASaveIsClosedAfterAReload) {
    // The door is looked up by name each time instead of being kept in a reference, because Reload
    // replaces it.
    DoorNamed("Door").Select();
    FramesUntilResting(DoorNamed("Door"));
    ASSERT_TRUE(DoorNamed("Door").IsOpen());
    Save();
    Reload();
    // Where a door stands is not restored from the record; it starts from the scene's closed
    // position.
    EXPECT_FALSE(DoorNamed("Door").IsOpen());
    EXPECT_NEAR(Angles("Door").y, 0.0f, 1e-4f);
}
