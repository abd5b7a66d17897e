/*
 * Checks how the selection moves over a grid of buttons by direction steps, keys and pointer
 * presses. Most tests set a starting selection, then call Navigate directly or send a key through
 * Press, and read the outcome back as a name from Selected. The buttons share a panel that carries
 * a PointerRecorder, so an event the selected button leaves unhandled shows up in log under the
 * panel's name. The tests depend on the grid's spacing, because the neighbours are found from
 * positions unless a button names its own.
 */
#include "PointerRecorder.h"
#include "UiTestScene.h"

#include "core/Transform.h"
#include "input/InputEvent.h"
#include "platform/InterfaceInput.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/InterfaceModule.h"
#include "ui/MoveDirection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::Button;
using Engine::GameObject;
using Engine::MoveDirection;

// Nine buttons "B<row><column>" in a 3 × 3 grid, row 0 at the top, 300 units apart across and 200 down.
class UiNavigation : public UiTestScene {
protected:
    UiNavigation() {
        canvas = &MakeCanvas("Canvas");
        panel = &MakeElement(*canvas, "Panel", 0, 0, 1920, 1080);
        panel->AddComponent<PointerRecorder>(log);
        // Rows count downwards while y grows upwards: B00 lands at (100, 700), B11 at (400, 500)
        // and B22 at (700, 300).
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                MakeButton(*panel, Name(row, column), 100.0f + column * 300.0f, 700.0f - row * 200.0f);
    }

    static std::string Name(int row, int column) { return "B" + std::to_string(row) + std::to_string(column); }
    // Row and column must be 0 to 2 and the button still under the panel, since the result of Find
    // is dereferenced directly.
    Button& At(int row, int column) {
        return *panel->transform().Find(Name(row, column))->gameObject().GetComponent<Button>();
    }
    /// A key as the player presses it: through the input's hand-over to the interface and its frame step.
    void Press(Engine::Key key) {
        Engine::InputEvent event;
        event.Type = Engine::InputEventType::KeyDown;
        event.Key = key;
        Engine::InterfaceInput().Push(event);
        // Stepping the module here makes the key take effect before Press returns, so a test can
        // check the selection at once without ticking the world.
        world.Find<Engine::InterfaceModule>()->Step();
    }
    // No selection reads as an empty string, which cannot be mistaken for a button since their
    // names start with "B".
    std::string Selected() const {
        GameObject* selected = events->currentSelectedGameObject();
        return selected ? selected->name() : std::string();
    }

    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    std::vector<std::string> log;
};

TEST_F(UiNavigation, StepsGoToTheNearestNeighbourInThatDirection) {
    struct Case {
        const char* from;
        MoveDirection direction;
        const char* to; // the selection afterwards
        bool moved;
    };
    // The middle button has a neighbour on all four sides. From the corners B00 and B22 the
    // outward steps find nothing: Navigate returns false and the selection stays where it was.
    const std::vector<Case> cases = {
        {"B11", MoveDirection::Up, "B01", true},     {"B11", MoveDirection::Down, "B21", true},
        {"B11", MoveDirection::Left, "B10", true},   {"B11", MoveDirection::Right, "B12", true},
        {"B00", MoveDirection::Up, "B00", false},    {"B00", MoveDirection::Left, "B00", false},
        {"B22", MoveDirection::Right, "B22", false}, {"B22", MoveDirection::Down, "B22", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << static_cast<int>(c.direction));
        events->SetSelectedGameObject(&panel->transform().Find(c.from)->gameObject());
        EXPECT_EQ(events->Navigate(c.direction), c.moved);
        EXPECT_EQ(Selected(), c.to);
    }
}

TEST_F(UiNavigation, StepsPassOverWhatCannotBeSelected) {
    At(1, 1).SetInteractable(false);
    At(0, 1).SetNavigation(Engine::Selectable::NavigationMode::None);
    At(2, 1).gameObject().SetActive(false);
    events->SetSelectedGameObject(&At(1, 0).gameObject());
    // Right from the middle row's left: B11 is off; the nearest in that direction is now B12 two cells away,
    // beaten by neither B01 (no navigation) nor B21 (inactive).
    EXPECT_TRUE(events->Navigate(MoveDirection::Right));
    EXPECT_EQ(Selected(), "B12");
}

TEST_F(UiNavigation, ExplicitNeighboursOverrideGeometry) {
    Button& from = At(0, 0);
    from.SetNavigation(Engine::Selectable::NavigationMode::Explicit);
    // Down is the one neighbour given, so Right finds nothing although B01 lies there, and Down
    // jumps to B22 instead of B10 right below.
    from.SetExplicitNeighbour(MoveDirection::Down, &At(2, 2));
    events->SetSelectedGameObject(&from.gameObject());
    EXPECT_FALSE(events->Navigate(MoveDirection::Right));
    EXPECT_TRUE(events->Navigate(MoveDirection::Down));
    EXPECT_EQ(Selected(), "B22");
}

TEST_F(UiNavigation, FirstStepWithoutSelectionPicksTheStart) {
    EXPECT_EQ(Selected(), "");
    EXPECT_TRUE(events->Navigate(MoveDirection::Down));
    EXPECT_EQ(Selected(), "B00"); // first in reading order

    // Clearing the selection first matters: the key press then selects the configured start, B12,
    // itself. With a selection in place it would step on from there.
    events->SetSelectedGameObject(nullptr);
    events->SetFirstSelectedGameObject(&At(1, 2).gameObject());
    Press(Engine::Key::DownArrow);
    EXPECT_EQ(Selected(), "B12");

    // A selection that went inactive counts as none.
    At(1, 2).gameObject().SetActive(false);
    EXPECT_EQ(Selected(), "");
}

TEST_F(UiNavigation, KeysNavigateSubmitAndCancel) {
    int clicks = 0;
    At(0, 1).onClick().AddListener([&clicks] { ++clicks; });
    events->SetSelectedGameObject(&At(0, 0).gameObject());

    Press(Engine::Key::RightArrow);
    EXPECT_EQ(Selected(), "B01");
    Press(Engine::Key::Enter);
    // Enter and Space both submit to the selected B01, which makes two clicks.
    Press(Engine::Key::Space);
    EXPECT_EQ(clicks, 2);
    Press(Engine::Key::Escape);
    // The button does not take the cancel, so it climbs to the panel above it. The comparison
    // covers the whole log, which also shows that the earlier keys left nothing there.
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:cancel"}));
    Press(Engine::Key::F1);
    EXPECT_EQ(Selected(), "B01");
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:cancel"}));

    // Tab walks in reading order and wraps around.
    std::vector<std::string> visited;
    // Starting from B01, nine steps visit the whole grid: B22 is followed by B00, and the ninth
    // step is back at B01.
    for (int i = 0; i < 9; ++i) {
        Press(Engine::Key::Tab);
        visited.push_back(Selected());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"B02", "B10", "B11", "B12", "B20", "B21", "B22", "B00", "B01"}));
}

TEST_F(UiNavigation, PressingSelectsAndPressingElsewhereDeselects) {
    events->PointerDown({450, 520}); // inside B11
    events->PointerUp({450, 520});
    EXPECT_EQ(Selected(), "B11");
    // The lowest left button starts at (100, 300), so this point hits the bare panel, and pressing
    // there clears the selection.
    events->PointerDown({5, 5}); // the panel: no button there
    events->PointerUp({5, 5});
    EXPECT_EQ(Selected(), "");
}
