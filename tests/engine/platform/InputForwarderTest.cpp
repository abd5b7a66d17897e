/*
 * Sends pointer movement through InputForwarder and reads it back from the mouse after one tick.
 * While an active object carries a PointerRelease the movement must be dropped, and it must come
 * through again once that object is inactive.
 */
#include "platform/InputForwarder.h"
#include "support/TestWorld.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "input/InputSystem.h"
#include "input/Mouse.h"
#include "input/PointerRelease.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(InputForwarder, ScriptedPointerMovementIsDroppedWhileAPanelFreesThePointer) {
    TestWorld world;
    InputSystem::Attach(world);
    // The event must be forwarded before the tick, as the delta is read after it. The delta covers
    // one frame and does not add up: the last call gives (-1, 0), not a sum with the earlier (4,
    // 2).
    auto moved = [&](glm::vec2 delta) {
        InputEvent event;
        event.Type = InputEventType::PointerDelta;
        event.Delta = delta;
        InputForwarder::Forward(event);
        world.Tick(1.0 / 60.0);
        return InputSystem::mouse().delta();
    };
    EXPECT_EQ(moved({4.0f, 2.0f}), glm::vec2(4.0f, 2.0f));
    GameObject& inspection = GameObject::Create("InspectionView");
    inspection.AddComponent<PointerRelease>();
    EXPECT_EQ(moved({4.0f, 2.0f}), glm::vec2(0.0f));
    inspection.SetActive(false);
    EXPECT_EQ(moved({-1.0f, 0.0f}), glm::vec2(-1.0f, 0.0f));
}

} // namespace
