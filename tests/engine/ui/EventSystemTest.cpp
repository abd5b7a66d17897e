/*
 * Drives an EventSystem with pointer calls and with clicks by name, and checks which objects react
 * and in what order. Panels with a PointerRecorder write their events as text into a log that can
 * be compared whole, while buttons are followed through click counters. A press finds the topmost
 * element under the pointer and climbs to the nearest handler above it, and the later moves and
 * the release depend on what was pressed. ClickByName goes the same way, so whatever blocks a real
 * pointer blocks it too.
 */
#include "PointerRecorder.h"
#include "UiTestScene.h"

#include "support/LogCapture.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/EventSystem.h"
#include "ui/IPointerClickHandler.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Engine::Button;
using Engine::CanvasGroup;
using Engine::EventSystem;
using Engine::GameObject;

using Log = std::vector<std::string>;

class UiEventSystem : public UiTestScene {
protected:
    void Click(glm::vec2 at) {
        events->PointerDown(at);
        events->PointerUp(at);
    }
    // Returns an index into counters, 0 for the first button, to be passed to Clicks(). The count
    // is shared between the listener and the vector, so it stays valid when the vector grows and
    // when either of the two goes away first.
    int CountClicks(Button& button) {
        auto counter = std::make_shared<int>(0);
        button.onClick().AddListener([counter] { ++*counter; });
        counters.push_back(counter);
        return static_cast<int>(counters.size()) - 1;
    }
    int Clicks(int counter) const { return *counters[counter]; }

    std::vector<std::shared_ptr<int>> counters;
};

TEST_F(UiEventSystem, ClickNeedsDownAndUpOnTheSameElement) {
    Log log;
    // A covers x from 0 to 100 and B covers x from 200 to 300, so x = 150 hits neither of them.
    GameObject& canvas = MakeCanvas("Canvas");
    MakePanel(canvas, "A", 0, 0, 100, 100).AddComponent<PointerRecorder>(log);
    MakePanel(canvas, "B", 200, 0, 100, 100).AddComponent<PointerRecorder>(log);

    Click({50, 50});
    EXPECT_EQ(log, (Log{"A:down", "A:up", "A:click"}));

    log.clear();
    events->PointerDown({50, 50});
    events->PointerUp({250, 50});
    // The release goes to what was pressed, wherever it happens; nobody is clicked.
    EXPECT_EQ(log, (Log{"A:down", "A:up"}));

    log.clear();
    // A press that hits nothing leaves nothing to release, so even letting go over A sends it no
    // event.
    events->PointerDown({150, 50}); // empty space
    events->PointerUp({50, 50});
    EXPECT_EQ(log, Log{});
}

TEST_F(UiEventSystem, EventsGoToTheNearestHandlerAboveTheHitElement) {
    GameObject& canvas = MakeCanvas("Canvas");
    Button& button = MakeButton(canvas, "Play", 100, 100);
    const int clicks = CountClicks(button);
    // The label covers the button and is hit first; the click climbs to the button.
    GameObject& label = MakeElement(button.gameObject(), "Label", 0, 0, 200, 80);
    label.AddComponent<Engine::Text>().SetText("Play");

    Click({150, 120});
    EXPECT_EQ(Clicks(clicks), 1);
}

TEST_F(UiEventSystem, DragStartsPastTheThresholdAndEnds) {
    Log log;
    GameObject& canvas = MakeCanvas("Canvas");
    MakePanel(canvas, "Pad", 0, 0, 400, 400).AddComponent<PointerRecorder>(log);

    events->PointerDown({100, 100});
    events->PointerMove({104, 100}); // inside the 10 px threshold
    EXPECT_EQ(log, (Log{"Pad:down"}));
    // The drag begins with the place of the press, x = 100, but the first drag event counts from
    // the last move: 130 - 104 = 26 and 110 - 100 = 10. The step back from 130 to 125 gives -5.
    // The pad takes both the drag and the press, so it still gets its click on release, before the
    // end of the drag.
    events->PointerMove({130, 110});
    events->PointerMove({130, 110}); // no movement, no drag event
    events->PointerMove({125, 110});
    events->PointerUp({125, 110});
    EXPECT_EQ(log,
              (Log{"Pad:down", "Pad:begin@100", "Pad:drag26,10", "Pad:drag-5,0", "Pad:up", "Pad:click", "Pad:end"}));
}

TEST_F(UiEventSystem, DraggingAwayFromAButtonCancelsItsClick) {
    Log log;
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& list = MakePanel(canvas, "List", 0, 0, 600, 600);
    // The entry has no drag handler but the list around it has one. The press goes to the button,
    // so the list logs no "down", and the drag climbs to the list.
    list.AddComponent<PointerRecorder>(log);
    Button& entry = MakeButton(list, "Entry", 100, 100);
    const int clicks = CountClicks(entry);

    events->PointerDown({150, 120});
    EXPECT_TRUE(entry.isPressed());
    // The move of 80 px starts the list's drag and takes the press away from the button. Coming
    // back over the button before the release does not restore it.
    events->PointerMove({150, 200});
    EXPECT_FALSE(entry.isPressed());
    events->PointerUp({150, 120});
    EXPECT_EQ(Clicks(clicks), 0);
    EXPECT_EQ(log, (Log{"List:begin@150", "List:drag0,80", "List:end"}));
}

TEST_F(UiEventSystem, PointersAreTrackedSeparately) {
    Log log;
    GameObject& canvas = MakeCanvas("Canvas");
    MakePanel(canvas, "A", 0, 0, 100, 100).AddComponent<PointerRecorder>(log);
    MakePanel(canvas, "B", 200, 0, 100, 100).AddComponent<PointerRecorder>(log);

    // The second argument is the pointer's id. Both pointers are down at once, and each release
    // must match the press of its own id, although pointer 1 lets go first.
    events->PointerDown({50, 50}, 0);
    events->PointerDown({250, 50}, 1);
    events->PointerUp({250, 50}, 1);
    events->PointerUp({50, 50}, 0);
    EXPECT_EQ(log, (Log{"A:down", "B:down", "B:up", "B:click", "A:up", "A:click"}));
}

TEST_F(UiEventSystem, NonInteractableButtonBlocksButDoesNotClick) {
    GameObject& canvas = MakeCanvas("Canvas");
    Button& behind = MakeButton(canvas, "Behind", 100, 100);
    // Created later at the same place, Front lies on top of Behind.
    Button& front = MakeButton(canvas, "Front", 100, 100);
    const int behindClicks = CountClicks(behind);
    const int frontClicks = CountClicks(front);

    // Two switches can turn a button off, a CanvasGroup and its own flag, and they are tried one
    // at a time. A disabled front button still catches the pointer, so the one behind gets no
    // click.
    front.gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    Click({150, 120});
    front.Press();
    EXPECT_EQ(Clicks(frontClicks), 0);
    EXPECT_EQ(Clicks(behindClicks), 0);

    // The group is switched on again first, so that the button's own flag alone has to stop the
    // next click.
    front.gameObject().GetComponent<CanvasGroup>()->SetInteractable(true);
    front.SetInteractable(false);
    Click({150, 120});
    EXPECT_EQ(Clicks(frontClicks), 0);

    front.SetInteractable(true);
    Click({150, 120});
    front.Press();
    // One click comes from the pointer and one from the direct call to Press().
    EXPECT_EQ(Clicks(frontClicks), 2);
}

TEST_F(UiEventSystem, HandlerThatThrowsIsLoggedAndInputGoesOn) {
    // Throws from inside a click. The event system must catch this, because otherwise the
    // exception would leave Click() and end the test.
    struct Faulty : Engine::Behaviour, Engine::IPointerClickHandler {
        void OnPointerClick(const Engine::PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    GameObject& canvas = MakeCanvas("Canvas");
    MakePanel(canvas, "Broken", 0, 0, 100, 100).AddComponent<Faulty>();
    const int clicks = CountClicks(MakeButton(canvas, "Fine", 300, 0));

    LogCapture capture;
    Click({50, 50});
    // The log must name the object by its path as well as give the text of the exception.
    EXPECT_TRUE(capture.HasError("Canvas/Broken"));
    EXPECT_TRUE(capture.HasError("boom"));
    Click({350, 40});
    EXPECT_EQ(Clicks(clicks), 1);
}

// Clicking by name --------------------------------------------------------------------------------------------------

TEST_F(UiEventSystem, ClickByNameClicksThroughThePointer) {
    GameObject& canvas = MakeCanvas("Canvas");
    Button& play = MakeButton(canvas, "Play", 100, 100);
    const int clicks = CountClicks(play);

    EXPECT_TRUE(events->ClickByName("Play"));
    EXPECT_EQ(Clicks(clicks), 1);
    // Selection and a released pointer show that the click went through press and release, and did
    // not just call the button's listeners.
    EXPECT_EQ(events->currentSelectedGameObject(), &play.gameObject());
    EXPECT_FALSE(events->IsPointerDown(EventSystem::CLICK_POINTER_ID));
}

TEST_F(UiEventSystem, ClickByNameRefusesACoveredButton) {
    GameObject& canvas = MakeCanvas("Canvas");
    Button& play = MakeButton(canvas, "Play", 100, 100);
    const int clicks = CountClicks(play);
    // Created after the button, this panel lies over it and fills the canvas area from 0,0 to
    // 1920,1080.
    GameObject& cover = MakePanel(canvas, "Cover", 0, 0, 1920, 1080);

    {
        LogCapture capture;
        // A refused click returns false, names the covering object in a warning and leaves the
        // button's count alone.
        EXPECT_FALSE(events->ClickByName("Play"));
        EXPECT_TRUE(capture.HasWarning("covered by 'Canvas/Cover'"));
        EXPECT_EQ(Clicks(clicks), 0);
    }
    // A cover that lets pointers through does not stop the click.
    cover.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_TRUE(events->ClickByName("Play"));
    EXPECT_EQ(Clicks(clicks), 1);

    // Nor may another button lying on top take the click in its place.
    const int otherClicks = CountClicks(MakeButton(canvas, "Other", 150, 120));
    LogCapture capture;
    EXPECT_FALSE(events->ClickByName("Play"));
    EXPECT_TRUE(capture.HasWarning("covered by 'Canvas/Other'"));
    EXPECT_EQ(Clicks(clicks), 1);
    EXPECT_EQ(Clicks(otherClicks), 0);
}

TEST_F(UiEventSystem, ClickByNameNeedsAnActiveInteractableButton) {
    GameObject& canvas = MakeCanvas("Canvas");
    Button& locked = MakeButton(canvas, "Continue", 100, 100);
    locked.SetInteractable(false);
    MakeButton(canvas, "Hidden", 400, 100).gameObject().SetActive(false);

    struct Case {
        const char* name;
        const char* warning;
    };
    // An inactive button is reported like one that does not exist, while a disabled one gets a
    // reason of its own. The warning must also contain the name that was asked for.
    for (const Case& c : {Case{"Missing", "no active button"}, Case{"Hidden", "no active button"},
                          Case{"Continue", "not interactable"}}) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        EXPECT_FALSE(events->ClickByName(c.name));
        EXPECT_TRUE(capture.HasWarning(c.warning));
        EXPECT_TRUE(capture.HasWarning(c.name));
    }
}

TEST_F(UiEventSystem, ClickByNamePicksTheTopMostOfSeveral) {
    // The popup is created first but has the higher canvas order, 3 against 0. Its "Ok" must win,
    // so the canvas order decides here and not the order of creation.
    GameObject& top = MakeCanvas("Popup", 3);
    GameObject& bottom = MakeCanvas("Menu", 0);
    const int topClicks = CountClicks(MakeButton(top, "Ok", 800, 500));
    const int bottomClicks = CountClicks(MakeButton(bottom, "Ok", 100, 100));

    EXPECT_TRUE(events->ClickByName("Ok"));
    EXPECT_EQ(Clicks(topClicks), 1);
    EXPECT_EQ(Clicks(bottomClicks), 0);
}

TEST_F(UiEventSystem, OneActiveEventSystemIsCurrent) {
    EXPECT_EQ(EventSystem::current(), events);
    EventSystem* second = nullptr;
    {
        LogCapture capture;
        // The newcomer takes over as the current event system, with a warning, and the first one
        // stays in reserve.
        second = &GameObject::Create("Second").AddComponent<EventSystem>();
        EXPECT_TRUE(capture.HasWarning("Two event systems"));
    }
    EXPECT_EQ(EventSystem::current(), second);
    // Destroying the second one hands the role back to the first. The pointer is not read after
    // this line, as its object is gone.
    world.DestroyImmediate(second->gameObject());
    EXPECT_EQ(EventSystem::current(), events);
    // With the last one disabled there is no current event system, and callers of current() get
    // null.
    events->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
}
