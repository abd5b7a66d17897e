/*
 * Drives the aiming ray frame by frame through the "Aim" scene and checks what the player would
 * notice: the name panel, the use binding, the trace and the hover and select events. The fixture
 * loads the scene, attaches a player and subscribes recorders, so events land in one shared list
 * in the order raised. Tests then move the camera, let a frame pass and compare that list. A use
 * acts on whatever the ray finds in the frame that handles it, because the controller shoots
 * before it looks at the request.
 */
#include "game/Logic/Interactive/InteractionWorld.h"

#include "Logic/Interactive/SimpleInteractive.h"

#include <string>
#include <vector>

using Logic::Interactive::SimpleInteractive;

namespace {

/// The aiming range: usable bells A and B side by side, one hidden behind a wall, one out of reach, a crate that is
/// not usable, one behind glass on a layer the ray ignores, and a fuse whose use takes its usable part away. The
/// camera stands at x, 1.6 m up, looking along +Z at the objects 2 m ahead.
class Aiming : public InteractionWorld {
protected:
    // The scene comes first, since the recorders look objects up by name in it and throw if one is
    // missing. Bells and fuse are recorded; the other targets are judged by the panel alone.
    void SetUp() override {
        LoadScene("Aim");
        SpawnPlayer();
        ReadProgress();
        for (const char* name : {"A", "B", "Fuse"})
            Record(name);
    }

    // The name is captured by value because the listeners run long after this call's argument is
    // gone.
    void Record(const std::string& name) {
        auto& usable = Get<SimpleInteractive>(name);
        usable.OnHoverEnter.AddListener([this, name] { calls.push_back(name + ".enter"); });
        usable.OnHoverExit.AddListener([this, name] { calls.push_back(name + ".exit"); });
        usable.OnSelect.AddListener([this, name] { calls.push_back(name + ".select"); });
    }

    /// Looks straight ahead from (x, 1.6, z) and lets one frame pass.
    void AimAt(float x, float z = 0.0f) {
        // The target shares x and height with the eye, so the view stays parallel to +Z: from x =
        // 2 it looks from (2, 1.6, 0) to (2, 1.6, 5).
        Aim({x, 1.6f, z}, {x, 1.6f, z + 5.0f});
        Tick();
    }
    void AimAtNothing() { AimAt(40.0f); }

    // The lookup also visits inactive objects, so a hidden panel is still found and reports false.
    bool PanelShown() { return Find("UsablePanel").activeSelf(); }
    std::string PanelName() { return TextOf("UsableName"); }

    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(Aiming, AimingShowsTheNameAndBindsTheUseUntilTheAimLeaves) {
    AimAt(0.0f);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(PanelName(), "Bell A");
    EXPECT_TRUE(aim->ray->OnUse);
    EXPECT_EQ(calls, (Calls{"A.enter"}));

    Tick(5);
    EXPECT_EQ(calls, (Calls{"A.enter"})) << "the aim staying on an object tells it nothing new";

    AimAtNothing();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(aim->ray->OnUse);
    EXPECT_EQ(calls, (Calls{"A.enter", "A.exit"}));
}

TEST_F(Aiming, MovingFromOneUsableToAnotherLeavesTheFirstBeforeEnteringTheSecond) {
    AimAt(0.0f);
    // No empty frame lies between the two aims, so a single shot has to raise both A.exit and
    // B.enter, in that order.
    AimAt(2.0f);
    EXPECT_EQ(calls, (Calls{"A.enter", "A.exit", "B.enter"}));
    EXPECT_EQ(PanelName(), "Bell B");

    Use();
    EXPECT_EQ(calls, (Calls{"A.enter", "A.exit", "B.enter", "B.select"}));
}

TEST_F(Aiming, AUsedObjectStaysSpentUntilTheAimLeavesAndComesBack) {
    AimAt(0.0f);
    Use();
    EXPECT_EQ(calls, (Calls{"A.enter", "A.select"}));
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(aim->ray->OnUse);

    Tick(10);
    // The controller clears the request although nothing is bound, so it cannot fire later when
    // the aim returns.
    Use();
    EXPECT_FALSE(PanelShown()) << "still on the same object: the panel stays hidden";
    EXPECT_EQ(calls, (Calls{"A.enter", "A.select"})) << "and a use request does nothing";

    AimAtNothing();
    AimAt(0.0f);
    EXPECT_TRUE(PanelShown());
    Use();
    EXPECT_EQ(calls, (Calls{"A.enter", "A.select", "A.exit", "A.enter", "A.select"}));
}

TEST_F(Aiming, AUseFromTheButtonOrTheInputIsTheSameAndLeavesNothingForTheOther) {
    for (const bool buttonFirst : {true, false}) {
        SCOPED_TRACE(buttonFirst ? "button, then input" : "input, then button");
        AimAtNothing();
        // In the second pass, looking away has just raised A.exit for the first pass's bell, so
        // the list is emptied after that step and not before it.
        calls.clear();
        AimAt(0.0f);
        if (buttonFirst) {
            EXPECT_TRUE(Click("UseButton"));
            Use();
        } else {
            Use();
            EXPECT_FALSE(Click("UseButton")) << "the panel is hidden";
        }
        EXPECT_EQ(calls, (Calls{"A.enter", "A.select"}));
        EXPECT_FALSE(PanelShown());
        EXPECT_FALSE(aim->ray->OnUse);
        EXPECT_FALSE(Get<Engine::Button>("UseButton").onClick().HasListeners());
    }
}

TEST_F(Aiming, OnlyTheFirstColliderOnTheRaysLayersWithinThreeMetresCounts) {
    struct Case {
        const char* what;
        float x;
        float z;
        const char* found; // the name the panel shows, or null for nothing
    };
    // Both "Far" rows aim at the same object: stepping 0.2 m forward shortens 3.15 m to 2.95 m,
    // which crosses the 3 m limit.
    const Case cases[] = {
        {"behind a wall", 4.0f, 0.0f, nullptr},
        {"3.15 m away", 6.0f, 0.0f, nullptr},
        {"2.95 m away", 6.0f, 0.2f, "Far"},
        {"a crate that is not usable", 8.0f, 0.0f, nullptr},
        {"behind glass on another layer", 10.0f, 0.0f, "Behind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AimAtNothing();
        AimAt(c.x, c.z);
        EXPECT_EQ(PanelShown(), c.found != nullptr);
        EXPECT_EQ(static_cast<bool>(aim->ray->OnUse), c.found != nullptr);
        if (c.found) {
            EXPECT_EQ(PanelName(), c.found);
        }
    }
    EXPECT_FLOAT_EQ(aim->ray->shootingDistance(), 3.0f);
}

TEST_F(Aiming, AUseRequestWithNothingAimedIsConsumedWithoutEffect) {
    AimAtNothing();
    Use();
    EXPECT_FALSE(aim->useRequested);
    AimAt(0.0f);
    Tick(3);
    EXPECT_EQ(calls, (Calls{"A.enter"})) << "the old request did not carry over to the next object";
}

TEST_F(Aiming, AUsablePartRemovedByItsOwnUseHearsTheAimLeaveOnce) {
    AimAt(12.0f);
    Use();
    EXPECT_EQ(calls, (Calls{"Fuse.enter", "Fuse.select", "Fuse.exit"}));
    EXPECT_EQ(Find("Fuse").GetComponent<SimpleInteractive>(), nullptr) << "destroyed at the end of the use's frame";

    // Further frames without the usable part must add neither a second exit nor a second trace
    // line.
    Tick(3);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Traced("aim_lost").size(), 1u) << "the ray let go of the fuse once its usable part was gone";
    EXPECT_EQ(log.ErrorCount(), 0);

    AimAt(0.0f);
    EXPECT_EQ(PanelName(), "Bell A");
    EXPECT_EQ(calls, (Calls{"Fuse.enter", "Fuse.select", "Fuse.exit", "A.enter"}));
}

TEST_F(Aiming, TheRayTracesWhatIsAimedAtUsedAndLeft) {
    AimAt(0.0f);
    Use();
    AimAtNothing();
    ASSERT_EQ(Traced("aimed").size(), 1u);
    EXPECT_EQ(Traced("aimed")[0]["object"], "A");
    ASSERT_EQ(Traced("used").size(), 1u);
    EXPECT_EQ(Traced("used")[0]["object"], "A");
    EXPECT_EQ(Traced("aim_lost").size(), 1u);
}
