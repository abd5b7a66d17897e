/*
 * Checks how the curtain's opacity, active state and pointer blocking change over simulated
 * frames: a show makes it opaque at once, a hide waits, fades and then switches the object off.
 * The fixture puts the curtain and its canvas group on one object, and the fade tests drive them
 * by ticking the world in steps of 1/60 s. Fades are measured in frames where the opacity dropped,
 * so waiting frames don't count.
 */
#include "Curtain/CurtainLoader.h"
#include "support/TestWorld.h"

#include "core/GameObject.h"
#include "core/Time.h"
#include "core/World.h"
#include "ui/CanvasGroup.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

constexpr double CURTAIN_FRAME = 1.0 / 60.0;

class Curtain : public ::testing::Test {
protected:
    // Members initialise in declaration order: the world comes before the object created in it,
    // and the object before its components.
    TestWorld world;
    GameObject& object = GameObject::Create("Curtain");
    CanvasGroup& group = object.AddComponent<CanvasGroup>();
    CurtainLoader& curtain = object.AddComponent<CurtainLoader>();

    /// Ticks until the curtain switches off; returns how many frames the opacity fell in.
    int FramesOfFading(int limit = 2000) {
        int fading = 0;
        for (int i = 0; i < limit && object.activeSelf(); ++i) {
            const float before = group.alpha();
            world.Tick(CURTAIN_FRAME);
            if (group.alpha() < before)
                ++fading;
        }
        return fading;
    }
};

} // namespace

TEST_F(Curtain, SurvivesSceneLoadsAndShowMakesItOpaque) {
    EXPECT_EQ(object.scene(), &world.persistentScene());
    object.SetActive(false);
    group.SetAlpha(0.2f);
    curtain.Show();
    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(group.alpha(), 1.0f);
}

TEST_F(Curtain, HideWaitsHalfASecondThenFadesIn101StepsAndSwitchesOff) {
    curtain.HideSpeed = 0.0f; // one step a frame
    curtain.Hide();
    for (int i = 0; i < 29; ++i)
        world.Tick(CURTAIN_FRAME);
    EXPECT_EQ(group.alpha(), 1.0f); // 0.48 s: still waiting
    EXPECT_EQ(FramesOfFading(), 101);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_LE(group.alpha(), 0.0f);
}

TEST_F(Curtain, DefaultFadeTakesAboutThreeAndAHalfSeconds) {
    curtain.Hide();
    // About 30 frames of waiting and 202 of fading make 232, or 3.87 s, well under the cap of
    // 1000.
    int frames = 0;
    while (object.activeSelf() && frames < 1000) {
        world.Tick(CURTAIN_FRAME);
        ++frames;
    }
    // 0.5 s + 101 waits of 0.03 s, each rounded up to whole frames of 1/60 s.
    EXPECT_NEAR(frames * CURTAIN_FRAME, 0.5 + 101 * 2 * CURTAIN_FRAME, 2 * CURTAIN_FRAME);
}

TEST_F(Curtain, ShowDuringAFadeDoesNotStopIt) {
    curtain.HideSpeed = 0.0f;
    curtain.Hide();
    // One second covers the wait and about thirty steps. Show restores 1.0 and the running fade
    // carries on from there, so a full 101 steps follow.
    for (int i = 0; i < 60; ++i)
        world.Tick(CURTAIN_FRAME);
    ASSERT_LT(group.alpha(), 1.0f);
    curtain.Show();
    EXPECT_EQ(group.alpha(), 1.0f);
    EXPECT_EQ(FramesOfFading(), 101);
    EXPECT_FALSE(object.activeSelf());
}

TEST_F(Curtain, HideTwiceRunsTwoFadesThatEachLowerTheOpacity) {
    curtain.HideSpeed = 0.0f;
    curtain.Hide();
    curtain.Hide();
    // Stops at the first change: two steps of 0.01 leave 0.98.
    for (int i = 0; i < 100 && group.alpha() == 1.0f; ++i)
        world.Tick(CURTAIN_FRAME);
    EXPECT_NEAR(group.alpha(), 0.98f, 1e-5f); // both fades took their first step in the same frame
}

TEST_F(Curtain, ShowTakesThePointerAndAFadeLetsItGoAndRunsInRealTime) {
    curtain.Show();
    EXPECT_TRUE(group.blocksRaycasts());
    curtain.Hide();
    EXPECT_FALSE(group.blocksRaycasts()) << "the scene under a fading curtain takes the pointer";
    Time::SetTimeScale(0.0f);
    const int frames = FramesOfFading();
    // The time scale is static state that outlives this test's world, so it is put back.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(frames, 101) << "a pause does not hold the fade";
    EXPECT_FALSE(object.activeSelf());
    curtain.Show();
    EXPECT_TRUE(group.blocksRaycasts());
}
