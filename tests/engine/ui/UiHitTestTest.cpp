/*
 * Checks which graphic takes the pointer where several overlap, and which ones let it through. The
 * panels come from the UiTestScene helpers, and UiRaycaster is then asked about points whose
 * answer can be read off the panel numbers. The first test applies one change per table row to a
 * two-canvas layout and compares the name of the hit; the other two probe a single canvas for
 * drawing order and edges. The raycaster is given a point and no canvas, so the layout must be
 * complete before it is asked.
 */
#include "UiTestScene.h"

#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/UiRaycaster.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Engine::CanvasGroup;
using Engine::GameObject;
using Engine::Image;
using Engine::UiRaycaster;

class UiHitTest : public UiTestScene {};

namespace {
struct Layers {
    GameObject* high = nullptr;  // canvas, sorting order 5, made first
    GameObject* front = nullptr; // on the high canvas
    GameObject* back = nullptr;  // on the low canvas, under the front panel
};

struct HitCase {
    const char* what;
    std::function<void(Layers&)> change;
    const char* expected; // name of the object hit at (150, 150), or "" for none
};
} // namespace

TEST_F(UiHitTest, TopMostElementTakesThePointer) {
    const std::vector<HitCase> cases = {
        {"higher sorting order wins though made first", [](Layers&) {}, "Front"},
        {"sorting order decides, not hierarchy",
         [](Layers& l) { l.high->GetComponent<Engine::Canvas>()->SetSortingOrder(-1); }, "Back"},
        {"an inactive element is not hit", [](Layers& l) { l.front->SetActive(false); }, "Back"},
        {"a graphic that is no raycast target lets through",
         [](Layers& l) { l.front->GetComponent<Image>()->SetRaycastTarget(false); }, "Back"},
        {"a disabled graphic lets through", [](Layers& l) { l.front->GetComponent<Image>()->SetEnabled(false); },
         "Back"},
        {"a group above that does not block lets through",
         [](Layers& l) { l.high->AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, "Back"},
        {"an invisible group lets through", [](Layers& l) { l.high->AddComponent<CanvasGroup>().SetAlpha(0.0f); },
         "Back"},
        {"a group that ignores its parents restores blocking",
         [](Layers& l) {
             // The non-blocking group on the canvas alone would let the pointer through to Back;
             // the panel's own group cuts itself off from it and blocks again.
             l.high->AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
             l.front->AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
         },
         "Front"},
        {"a group that is not interactable still blocks",
         [](Layers& l) { l.high->AddComponent<CanvasGroup>().SetInteractable(false); }, "Front"},
        {"a disabled canvas hides its elements",
         [](Layers& l) { l.high->GetComponent<Engine::Canvas>()->SetEnabled(false); }, "Back"},
        {"a transparent colour still takes the pointer",
         [](Layers& l) {
             // Alpha 0 in the colour leaves the panel hittable, unlike alpha 0 on a CanvasGroup,
             // for which the table expects Back.
             l.front->GetComponent<Image>()->SetColor({1, 1, 1, 0});
         },
         "Front"},
        {"nothing below takes the pointer either",
         [](Layers& l) {
             l.front->SetActive(false);
             l.back->SetActive(false);
         },
         ""},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world per row, so that a panel switched off by one row is not still off in the
        // next.
        Engine::World caseWorld;
        Layers layers;
        layers.high = &MakeCanvas("High", 5);
        // Front covers 100 to 300 and Back 0 to 500 on both axes, so (150, 150) lies in both and
        // the row's change decides the winner.
        layers.front = &MakePanel(*layers.high, "Front", 100, 100, 200, 200);
        GameObject& low = MakeCanvas("Low", 0);
        layers.back = &MakePanel(low, "Back", 0, 0, 500, 500);
        c.change(layers);
        GameObject* hit = UiRaycaster::Raycast({150, 150});
        // A miss returns null, which becomes the empty name that the last row expects.
        EXPECT_EQ(hit ? hit->name() : std::string(), c.expected);
    }
}

TEST_F(UiHitTest, LaterSiblingsAndChildrenDrawOnTop) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& first = MakePanel(canvas, "First", 0, 0, 300, 300);
    // Covers 200 to 500 and so shares 200 to 300 with First: (250, 250) lies in both.
    MakePanel(canvas, "Second", 200, 200, 300, 300);
    MakePanel(first, "Child", 50, 50, 50, 50);

    EXPECT_EQ(UiRaycaster::Raycast({250, 250})->name(), "Second");
    EXPECT_EQ(UiRaycaster::Raycast({60, 60})->name(), "Child");
    EXPECT_EQ(UiRaycaster::Raycast({10, 10})->name(), "First");
    EXPECT_EQ(UiRaycaster::Raycast({900, 900}), nullptr);

    const std::vector<Engine::Graphic*> hits = UiRaycaster::RaycastAll({250, 250});
    // Stops the test before the indexing below if a hit is absent. The order is topmost first.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->gameObject().name(), "Second");
    EXPECT_EQ(hits[1]->gameObject().name(), "First");
}

TEST_F(UiHitTest, SharedEdgesBelongToOneCellOnly) {
    GameObject& canvas = MakeCanvas("Canvas");
    MakePanel(canvas, "Left", 0, 0, 100, 100);
    MakePanel(canvas, "Right", 100, 0, 100, 100);
    MakePanel(canvas, "Cover", 0, 100, 0, 0); // empty: covers nothing
    // x = 100 is the right edge of Left and the left edge of Right: a panel holds its left edge
    // but not its right one.
    EXPECT_EQ(UiRaycaster::Raycast({100, 50})->name(), "Right");
    EXPECT_EQ(UiRaycaster::Raycast({99.9f, 50})->name(), "Left");
    EXPECT_EQ(UiRaycaster::Raycast({0, 0})->name(), "Left");
}
