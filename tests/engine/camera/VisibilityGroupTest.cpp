/*
 * Checks how a visibility group sorts bounding spheres by two independent answers, in view or not
 * and which distance band, and reports changes in them. Targets, distances and spheres are set on
 * the group; a world tick then lets the visibility module evaluate it, and the differences from
 * the last known state go to the group's listeners. The fixture's listener collects them so that
 * Frame() can return what a single tick reported. The later tests cover lifetimes: disposing or
 * creating groups from inside a listener, and groups without a module to evaluate them.
 */
#include "render/VisibilityGroup.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "render/Camera.h"
#include "render/VisibilityModule.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Engine::VisibilityGroup;

constexpr double VISIBILITY_FRAME = 1.0 / 60.0;

/// A camera at the origin looking along +Z, and a group following it with the HUD's bands (3 m, 50 m).
class VisibilityGroupTest : public ::testing::Test {
protected:
    // Declared before the group, so the group is destroyed first, while its world still exists.
    TestWorld world;
    Engine::GameObject& cameraObject = Engine::GameObject::Create("Camera");
    Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
    std::unique_ptr<VisibilityGroup> group = std::make_unique<VisibilityGroup>();
    std::vector<VisibilityGroup::Change> changes;

    void SetUp() override {
        group->SetTargetCamera(camera);
        // Two limits make three bands: 0 up to 3 m, 1 from there to 50 m, and 2 beyond.
        group->SetBoundingDistances({3.0f, 50.0f});
        // The first listener added, so in tests that add another it has its place ahead of that
        // one.
        group->onStateChanged.Add([this](const VisibilityGroup::Change& change) { changes.push_back(change); });
    }

    void Spheres(std::vector<VisibilityGroup::Sphere> spheres) { group->SetBoundingSpheres(std::move(spheres)); }

    /// The changes one frame reports.
    std::vector<VisibilityGroup::Change> Frame() {
        // Cleared before the tick and returned as a copy, so an earlier result stays intact when
        // Frame() is called again.
        changes.clear();
        world.Tick(VISIBILITY_FRAME);
        return changes;
    }
};

TEST_F(VisibilityGroupTest, TheFirstFrameReportsWhatDiffersFromOutOfViewInTheNearestBand) {
    struct Case {
        const char* what;
        glm::vec3 centre;
        bool reported;
        bool visible;
        int band;
    };
    // A sphere starts as out of view in band 0, so "behind within 3 m" is the one case with
    // nothing to report. At 80 m a sphere is in the last band and still visible; at 600 m it is in
    // the same band but out of view.
    const std::vector<Case> cases = {
        {"ahead within 3 m", {0, 0, 2}, true, true, 0},   {"ahead at 10 m", {0, 0, 10}, true, true, 1},
        {"ahead beyond 50 m", {0, 0, 80}, true, true, 2}, {"behind within 3 m", {0, 0, -2}, false, false, 0},
        {"behind at 10 m", {0, 0, -10}, true, false, 1},  {"beyond the far plane", {0, 0, 600}, true, false, 2},
    };
    std::vector<VisibilityGroup::Sphere> spheres;
    for (const Case& c : cases)
        spheres.push_back({c.centre, 0.5f});
    Spheres(spheres);

    const auto reported = Frame();
    // Marks which spheres were reported. The loop over the changes can only catch wrong ones; the
    // loop after it uses these marks to catch missing ones.
    std::vector<bool> seen(cases.size(), false);
    for (const auto& change : reported) {
        ASSERT_LT(change.index, cases.size());
        const Case& c = cases[change.index];
        seen[change.index] = true;
        EXPECT_TRUE(c.reported) << c.what;
        EXPECT_EQ(change.isVisible, c.visible) << c.what;
        EXPECT_FALSE(change.wasVisible) << c.what;
        EXPECT_EQ(change.currentDistance, c.band) << c.what;
        EXPECT_EQ(change.previousDistance, 0) << c.what;
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(seen[i], cases[i].reported) << cases[i].what;
        // The state can be asked for even where no change was reported.
        EXPECT_EQ(group->IsVisible(i), cases[i].visible) << cases[i].what;
        EXPECT_EQ(group->GetDistance(i), cases[i].band) << cases[i].what;
    }
    EXPECT_TRUE(Frame().empty()) << "an unchanged frame reports nothing";
}

TEST_F(VisibilityGroupTest, TheNearBandEndsThreeMetresFromTheSpheresSurface) {
    struct Case {
        float centre;
        int band;
    };
    // Radius 0.5: the surface is 0.5 m nearer than the centre.
    const std::vector<Case> cases = {{0.0f, 0}, {3.4f, 0}, {3.5f, 1}, {3.6f, 1}, {50.4f, 1}, {50.5f, 2}};
    std::vector<VisibilityGroup::Sphere> spheres;
    for (const Case& c : cases)
        spheres.push_back({{0, 0, c.centre}, 0.5f});
    Spheres(spheres);
    Frame();
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(group->GetDistance(i), cases[i].band) << "centre at " << cases[i].centre << " m";
}

TEST_F(VisibilityGroupTest, ASphereEnteringAndLeavingViewAndTheNearBandIsReportedOnceEachTime) {
    Spheres({{{0, 0, 2}, 0.5f}});
    auto reported = Frame();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_TRUE(reported[0].hasBecomeVisible());
    EXPECT_EQ(reported[0].currentDistance, 0);

    // The surface is then 3.5 m away, which moves the sphere to band 1 while it stays in view.
    cameraObject.transform().SetPosition({0, 0, -2}); // 4 m from the centre
    reported = Frame();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_TRUE(reported[0].isVisible);
    EXPECT_FALSE(reported[0].hasBecomeVisible());
    EXPECT_EQ(reported[0].previousDistance, 0);
    EXPECT_EQ(reported[0].currentDistance, 1);
    EXPECT_TRUE(Frame().empty());

    cameraObject.transform().SetPosition({0, 0, 0});
    // Moving back and turning round in one frame alters both answers, the band from 1 to 0 and the
    // visibility to false. They must arrive as one change, not two.
    cameraObject.transform().SetEulerAngles({0, 180, 0});
    reported = Frame();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_TRUE(reported[0].hasBecomeInvisible());
    EXPECT_EQ(reported[0].previousDistance, 1);
    EXPECT_EQ(reported[0].currentDistance, 0);

    // Only the visibility differs this time; the band stays 0.
    cameraObject.transform().SetEulerAngles({0, 0, 0});
    reported = Frame();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_TRUE(reported[0].hasBecomeVisible());
    EXPECT_EQ(reported[0].currentDistance, 0);
}

TEST_F(VisibilityGroupTest, TheViewIsWiderThanItIsTallByTheAspect) {
    // 60 degrees tall at 16:9 is about 92 degrees wide: 40 degrees to the side shows, 40 degrees up does not.
    const float side = 10.0f * std::tan(glm::radians(40.0f));
    // The spheres are tiny so that their radius does not carry them over the edge of the view.
    // They sit about 8.4 m to the side and above, 10 m ahead.
    Spheres({{{side, 0, 10}, 0.01f}, {{0, side, 10}, 0.01f}});
    Frame();
    EXPECT_TRUE(group->IsVisible(0));
    EXPECT_FALSE(group->IsVisible(1));

    // A square view reaches only 30° to each side, so the sphere at 40° drops out.
    group->SetAspect(1.0f);
    Frame();
    EXPECT_FALSE(group->IsVisible(0));
}

TEST_F(VisibilityGroupTest, AFixedViewNeedsNoCamera) {
    VisibilityGroup::View view;
    view.position = {10, 0, 0};
    view.forward = {-1, 0, 0};
    // The view stands at x = 10 and looks along -X, so the sphere at 8 is ahead and the one at 12
    // behind. The fixture's camera, looking along +Z, would have neither in view.
    group->SetTargetView(view);
    Spheres({{{8, 0, 0}, 0.5f}, {{12, 0, 0}, 0.5f}});
    Frame();
    EXPECT_TRUE(group->IsVisible(0));
    EXPECT_FALSE(group->IsVisible(1));
}

TEST_F(VisibilityGroupTest, WithoutALiveEnabledCameraSpheresKeepTheirState) {
    Spheres({{{0, 0, 2}, 0.5f}});
    Frame();
    camera.SetEnabled(false);
    // Turned away while disabled. If the group still followed the camera, the sphere would now be
    // reported as out of view.
    cameraObject.transform().SetEulerAngles({0, 180, 0});
    EXPECT_TRUE(Frame().empty());
    EXPECT_TRUE(group->IsVisible(0));

    camera.SetEnabled(true);
    // The turn made in the meantime is noticed on the first frame with the camera enabled again.
    EXPECT_EQ(Frame().size(), 1u);
    // The camera reference dangles from here on; the group has to cope with its target being gone.
    world.DestroyImmediate(cameraObject);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(VisibilityGroupTest, AnEmptyGroupReportsNothing) {
    Spheres({});
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(group->sphereCount(), 0u);
}

TEST_F(VisibilityGroupTest, DisposingStopsTheReportsAndMayBeRepeated) {
    Spheres({{{0, 0, 2}, 0.5f}});
    group->Dispose();
    group->Dispose();
    EXPECT_TRUE(group->disposed());
    EXPECT_TRUE(Frame().empty());
}

TEST_F(VisibilityGroupTest, AListenerMayDisposeTheGroupWhileItReports) {
    Spheres({{{0, 0, 2}, 0.5f}, {{0, 0, 4}, 0.5f}});
    group->onStateChanged.Add([this](const VisibilityGroup::Change&) { group->Dispose(); });
    // Both spheres have a change to report, but the group is disposed during the first, so the
    // second is not delivered.
    EXPECT_EQ(Frame().size(), 1u);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(VisibilityGroupTest, DestroyingTheGroupUnhooksItFromTheFrame) {
    Spheres({{{0, 0, 2}, 0.5f}});
    group.reset();
    EXPECT_TRUE(Frame().empty());
    // The module must have dropped its entry as well, or the next tick would reach a deleted
    // group.
    EXPECT_EQ(world.Find<Engine::VisibilityModule>()->groupCount(), 0u);
}

TEST_F(VisibilityGroupTest, AGroupMadeByAListenerIsEvaluatedInTheSameFrame) {
    Spheres({{{0, 0, 2}, 0.5f}});
    std::unique_ptr<VisibilityGroup> second;
    int secondChanges = 0;
    group->onStateChanged.Add([&](const VisibilityGroup::Change&) {
        // The listener may be called again; without this guard another call would replace the
        // second group.
        if (second)
            return;
        second = std::make_unique<VisibilityGroup>();
        second->SetTargetCamera(camera);
        second->SetBoundingSpheres({{{0, 0, 5}, 0.5f}});
        second->onStateChanged.Add([&](const VisibilityGroup::Change&) { ++secondChanges; });
    });
    Frame();
    // The group was added while the module was working through its groups, and its own sphere was
    // still evaluated within that same tick.
    EXPECT_EQ(secondChanges, 1);
    EXPECT_EQ(world.Find<Engine::VisibilityModule>()->groupCount(), 2u);
}

TEST_F(VisibilityGroupTest, AGroupThatOutlivesItsWorldIsLeftAloneAndMayBeDisposed) {
    Spheres({{{0, 0, 2}, 0.5f}});
    // Stands in for the end of the world: the module goes while the group lives on, and the tick
    // below must not touch the group.
    world.Uninstall<Engine::VisibilityModule>();
    EXPECT_TRUE(Frame().empty());
    EXPECT_FALSE(group->disposed());
    group->Evaluate(); // still evaluated when asked
    // Frame() emptied the list, so this one change comes from the direct call to Evaluate().
    EXPECT_EQ(changes.size(), 1u);
    group->Dispose();
    EXPECT_TRUE(group->disposed());
}

TEST(VisibilityWithoutModule, AGroupInAWorldWithoutTheModuleSaysSoAndIsEvaluatedOnlyWhenAsked) {
    // A plain world without the module. World and log capture come before the group because the
    // error is raised by the group's constructor.
    Engine::World bare;
    LogCapture log;
    VisibilityGroup group;
    EXPECT_TRUE(log.HasError("without the visibility module"));
    group.SetTargetView({});
    group.SetBoundingSpheres({{{0, 0, 2}, 0.5f}});
    int reported = 0;
    group.onStateChanged.Add([&](const VisibilityGroup::Change&) { ++reported; });
    bare.Tick(VISIBILITY_FRAME);
    EXPECT_EQ(reported, 0);
    group.Evaluate();
    EXPECT_EQ(reported, 1);
}

} // namespace
