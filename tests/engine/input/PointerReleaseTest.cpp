/*
 * Checks that a shown object with a PointerRelease keeps the pointer free, and that the cursor
 * holds it again when no such object is left. The releases are counted on the cursor, which the
 * tests reach through the world's input module. Hiding, disabling or destroying the owner must
 * each give its release back. Mouse movement depends on the same state, and a world without an
 * input module has to cope too.
 */
#include "input/PointerRelease.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "input/Cursor.h"
#include "input/InputSystem.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class PointerReleaseTest : public ::testing::Test {
protected:
    // The pointer is held only when the cursor is locked and nobody releases it. Starting out
    // locked leaves the releases as the one thing that decides.
    void SetUp() override { cursor.SetLockState(CursorLockMode::Locked); }

    TestWorld world;
    // Initialised from the world, so it has to be declared after it.
    Cursor& cursor{world.Find<InputSystem>()->cursor()};
};

TEST_F(PointerReleaseTest, AShownPanelFreesThePointerUntilItIsHiddenOrGone) {
    GameObject& pausePanel = GameObject::Create("PausePanel");
    pausePanel.AddComponent<PointerRelease>();
    GameObject& inspection = GameObject::Create("InspectionView");
    inspection.AddComponent<PointerRelease>();
    // Two releases are active now. Hiding one panel leaves the other in force, and only when both
    // are gone may the pointer be held.
    EXPECT_FALSE(cursor.ShouldHoldPointer(true));

    pausePanel.SetActive(false);
    EXPECT_FALSE(cursor.ShouldHoldPointer(true)) << "the inspection view is still shown";
    world.DestroyImmediate(inspection);
    EXPECT_TRUE(cursor.ShouldHoldPointer(true));

    pausePanel.SetActive(true);
    // The object is shown again but its component is off, so the two steps together must leave no
    // release behind.
    pausePanel.GetComponent<PointerRelease>()->SetEnabled(false);
    EXPECT_TRUE(cursor.ShouldHoldPointer(true)) << "a disabled release frees nothing";
}

TEST_F(PointerReleaseTest, AFreePointerStaysFreeAndAnUnpairedRemoveIsReported) {
    cursor.SetLockState(CursorLockMode::None);
    EXPECT_FALSE(cursor.ShouldHoldPointer(true));
    LogCapture log;
    cursor.RemoveRelease();
    EXPECT_TRUE(log.HasError("without a matching AddRelease"));
    // The count stays at 0. Below zero, the next panel shown would only bring it back to 0 and
    // free nothing.
    EXPECT_EQ(cursor.releases(), 0);
}

TEST_F(PointerReleaseTest, PointerMovementIsDroppedWhileAPanelFreesThePointer) {
    InputSystem& input = *world.Find<InputSystem>();
    // Sends one movement, runs the frame that takes it in and returns what the mouse reports for
    // that frame.
    auto moved = [&](glm::vec2 delta) {
        InputEvent event;
        event.Type = InputEventType::PointerDelta;
        event.Delta = delta;
        input.Push(event);
        world.Tick(1.0 / 60.0);
        return input.mouse().delta();
    };
    EXPECT_EQ(moved({4.0f, 2.0f}), glm::vec2(4.0f, 2.0f));
    GameObject& inspection = GameObject::Create("InspectionView");
    inspection.AddComponent<PointerRelease>();
    // The same movement as before now reads as zero, so the camera does not turn while the player
    // works in a panel.
    EXPECT_EQ(moved({4.0f, 2.0f}), glm::vec2(0.0f));
    inspection.SetActive(false);
    EXPECT_EQ(moved({-1.0f, 0.0f}), glm::vec2(-1.0f, 0.0f));
}

// The plain World has no cursor to release. Adding, hiding and destroying the panel must each get
// by without one, and finishing without a crash is the whole check.
TEST(PointerRelease, InAWorldWithoutInputItFreesNothingAndDoesNotFail) {
    World world;
    GameObject& panel = GameObject::Create("PausePanel");
    panel.AddComponent<PointerRelease>();
    panel.SetActive(false);
    world.DestroyImmediate(panel);
}

} // namespace
