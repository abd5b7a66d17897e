/*
 * Sends pointer events to an on-screen stick and checks the direction it reports and where its
 * handle goes. The offset from the centre is divided by the half size of 100, limited to length 1,
 * and sent through OutputEvent, which the fixture records. The finger that pressed the stick owns
 * it until it lifts or the stick is hidden; both bring the output and the handle back to zero.
 */
#include "engine/ui/UiTestScene.h"

#include "Player/FixedJoystick.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::GameObject;
using Player::FixedJoystick;

namespace {

/// A stick whose 200 × 200 background has its centre at (200, 200) on the reference screen, with a handle anchored
/// at that centre.
class FixedJoystickTest : public UiTestScene {
protected:
    // An id other than zero, so that the stick has to compare ids and not assume the first finger.
    static constexpr int FINGER = 7;

    FixedJoystickTest() {
        GameObject& canvas = MakeCanvas("Canvas");
        background = &MakePanel(canvas, "Stick", 100, 100, 200, 200);
        handle = MakeElement(*background, "Handle", 0, 0, 60, 60).GetComponent<Engine::RectTransform>();
        // Both anchors and the pivot sit at the middle, so an anchoredPosition of zero means the
        // handle is centred.
        handle->SetAnchorMin({0.5f, 0.5f});
        handle->SetAnchorMax({0.5f, 0.5f});
        handle->SetPivot({0.5f, 0.5f});
        stick = &background->AddComponent<FixedJoystick>();
        stick->SetBackground(background->GetComponent<Engine::RectTransform>());
        stick->SetHandle(handle);
        stick->OutputEvent.AddListener([this](glm::vec2 value) { output.push_back(value); });
    }
    // The stick lets go (and reports it) when the world, which outlives these members, takes it down.
    ~FixedJoystickTest() override { stick->OutputEvent.RemoveAllListeners(); }

    GameObject* background = nullptr;
    FixedJoystick* stick = nullptr;
    Engine::RectTransform* handle = nullptr;
    std::vector<glm::vec2> output;
};

} // namespace

TEST_F(FixedJoystickTest, TheOffsetFromTheCentreIsAFractionOfTheHalfSizeAtMostOne) {
    events->PointerDown({250, 200}, FINGER);
    EXPECT_EQ(output.back(), glm::vec2(0.5f, 0.0f)) << "going down counts already";
    EXPECT_EQ(handle->anchoredPosition(), glm::vec2(50.0f, 0.0f));
    events->PointerMove({200, 120}, FINGER);
    EXPECT_EQ(output.back(), glm::vec2(0.0f, -0.8f)) << "moved without a drag threshold";
    // The offset (300, 400) becomes (3, 4), of length 5, and is cut to (0.6, 0.8).
    events->PointerMove({500, 600}, FINGER);
    EXPECT_NEAR(output.back().x, 0.6f, 1e-5f);
    EXPECT_NEAR(output.back().y, 0.8f, 1e-5f);
    EXPECT_NEAR(glm::length(handle->anchoredPosition()), 100.0f, 1e-3f) << "the handle stays on the rim";
    EXPECT_EQ(stick->Direction(), output.back());
}

TEST_F(FixedJoystickTest, OnlyTheFingerThatPressedItMovesItAndLiftingItCentres) {
    events->PointerDown({250, 250}, FINGER);
    events->PointerDown({150, 150}, FINGER + 1); // a second finger on the stick changes nothing
    events->PointerMove({150, 150}, FINGER + 1);
    EXPECT_EQ(stick->Direction(), glm::vec2(0.5f, 0.5f));
    events->PointerUp({150, 150}, FINGER + 1);
    EXPECT_EQ(stick->Direction(), glm::vec2(0.5f, 0.5f));
    // Lifting away from the centre must still report zero, not the place where the finger left.
    events->PointerUp({260, 260}, FINGER);
    EXPECT_EQ(output.back(), glm::vec2(0.0f));
    EXPECT_EQ(handle->anchoredPosition(), glm::vec2(0.0f));
}

TEST_F(FixedJoystickTest, BelowTheDeadZoneItGivesZeroAndHidingItWhileHeldLetsGo) {
    stick->DeadZone = 0.2f;
    // The offset is (0.1, 0.1), of length about 0.14, which is under 0.2.
    events->PointerDown({210, 210}, FINGER);
    EXPECT_EQ(output.back(), glm::vec2(0.0f));
    events->PointerMove({200, 300}, FINGER);
    EXPECT_EQ(output.back(), glm::vec2(0.0f, 1.0f));
    // No PointerUp is sent, so hiding the stick must release it by itself.
    background->SetActive(false);
    EXPECT_EQ(output.back(), glm::vec2(0.0f)) << "nothing stays pushed while the stick is hidden";
    EXPECT_EQ(handle->anchoredPosition(), glm::vec2(0.0f));
}
