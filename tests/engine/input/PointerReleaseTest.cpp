#include "input/PointerRelease.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "input/Cursor.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class PointerReleaseTest : public ::testing::Test {
protected:
    void SetUp() override { Cursor::SetLockState(CursorLockMode::Locked); }
    void TearDown() override { Cursor::SetLockState(CursorLockMode::None); }

    TestWorld world;
};

TEST_F(PointerReleaseTest, AShownPanelFreesThePointerUntilItIsHiddenOrGone) {
    GameObject& pausePanel = GameObject::Create("PausePanel");
    pausePanel.AddComponent<PointerRelease>();
    GameObject& inspection = GameObject::Create("InspectionView");
    inspection.AddComponent<PointerRelease>();
    EXPECT_FALSE(Cursor::ShouldHoldPointer(true));

    pausePanel.SetActive(false);
    EXPECT_FALSE(Cursor::ShouldHoldPointer(true)) << "the inspection view is still shown";
    world.DestroyImmediate(inspection);
    EXPECT_TRUE(Cursor::ShouldHoldPointer(true));

    pausePanel.SetActive(true);
    pausePanel.GetComponent<PointerRelease>()->SetEnabled(false);
    EXPECT_TRUE(Cursor::ShouldHoldPointer(true)) << "a disabled release frees nothing";
}

TEST_F(PointerReleaseTest, AFreePointerStaysFreeAndAnUnpairedRemoveIsReported) {
    Cursor::SetLockState(CursorLockMode::None);
    EXPECT_FALSE(Cursor::ShouldHoldPointer(true));
    LogCapture log;
    Cursor::RemoveRelease();
    EXPECT_TRUE(log.HasError("without a matching AddRelease"));
    EXPECT_EQ(Cursor::releases(), 0);
}

} // namespace
