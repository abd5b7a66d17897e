/*
 * Checks that pointer events are queued by the interface module and handed to the event system in
 * the world's tick, and that the current event system and the screen size belong to one world
 * each. Deliver on its own clicks nothing: a test has to tick the world before it looks at clicks.
 */
#include "engine/ui/UiTestScene.h"

#include "support/LogCapture.h"
#include "ui/InterfaceModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr double INTERFACE_FRAME = 1.0 / 60.0;

class InterfaceEvents : public UiTestScene {
protected:
    InterfaceEvents() {
        GameObject& canvas = MakeCanvas("Canvas");
        // The events at (150, 120) land on this button.
        Button& button = MakeButton(canvas, "Play", 100, 100);
        button.onClick().AddListener([this] { clicks.push_back("Play"); });
    }

    InterfaceModule& interface() { return *world.Find<InterfaceModule>(); }

    void Press(InterfaceEvent::Kind kind, glm::vec2 at) { interface().Deliver({kind, at, 0}); }

    std::vector<std::string> clicks;
};

} // namespace

TEST_F(InterfaceEvents, DeliveredPointerEventsReachTheEventSystemAtTheInterfaceStepInOrder) {
    Press(InterfaceEvent::Kind::PointerDown, {150, 120});
    Press(InterfaceEvent::Kind::PointerUp, {150, 120});
    EXPECT_TRUE(clicks.empty()) << "nothing reaches the interface before its step";
    EXPECT_EQ(interface().pendingCount(), 2u);

    world.Tick(INTERFACE_FRAME);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    EXPECT_EQ(interface().pendingCount(), 0u);
    world.Tick(INTERFACE_FRAME);
    EXPECT_EQ(clicks.size(), 1u) << "each event is delivered once";
}

TEST_F(InterfaceEvents, EventsWithoutAnActiveEventSystemAreDropped) {
    events->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    Press(InterfaceEvent::Kind::PointerDown, {150, 120});
    // The press is dropped in this tick and not kept for later, so the release below finds no
    // press before it.
    world.Tick(INTERFACE_FRAME);
    events->SetEnabled(true);
    Press(InterfaceEvent::Kind::PointerUp, {150, 120});
    world.Tick(INTERFACE_FRAME);
    EXPECT_TRUE(clicks.empty()) << "an up without its down is no click";
    EXPECT_EQ(EventSystem::current(), events);
}

TEST_F(InterfaceEvents, EachWorldKeepsItsOwnEventSystemAndScreen) {
    Canvas::SetScreenSize(1280, 720);
    {
        // The new world becomes the current one while it lives. It starts with its own screen of
        // 1920×1080, not the 1280×720 set above, and its end brings back the first world's event
        // system and size.
        TestWorld other;
        EXPECT_EQ(EventSystem::current(), nullptr);
        EXPECT_EQ(Canvas::screenSize(), glm::vec2(1920, 1080));
        EventSystem& second = GameObject::Create("EventSystem").AddComponent<EventSystem>();
        EXPECT_EQ(EventSystem::current(), &second);
    }
    EXPECT_EQ(EventSystem::current(), events);
    EXPECT_EQ(Canvas::screenSize(), glm::vec2(1280, 720));
}

TEST(InterfaceWithoutModule, AnEventSystemInAWorldWithoutTheInterfaceSaysSoAndIsNeverCurrent) {
    World bare;
    LogCapture log;
    GameObject::Create("EventSystem").AddComponent<EventSystem>();
    EXPECT_TRUE(log.HasError("without the interface module"));
    EXPECT_EQ(EventSystem::current(), nullptr);
    // Without the module there is a reference size to fall back on.
    EXPECT_EQ(Canvas::screenSize(), glm::vec2(Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT));
    Canvas::SetScreenSize(800, 600);
    EXPECT_TRUE(log.HasError("Canvas::SetScreenSize(800, 600)"));
}
