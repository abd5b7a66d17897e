/*
 * Checks the arithmetic that turns anchors, pivot, position and size into rectangles, first on one
 * element, then through nested parents, then through the canvas scale. The tests set properties on
 * a RectTransform and read the results straight back, with no world tick between. Origin is the
 * lower left corner and y grows upwards. At the default 1920 × 1080 screen the scale is 1, so
 * canvas units and pixels agree; the scaling tests change the screen or the scale mode to pull
 * them apart.
 */
#include "UiTestScene.h"

#include "ui/Canvas.h"
#include "ui/Rect.h"
#include "ui/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::Canvas;
using Engine::GameObject;
using Engine::Rect;
using Engine::RectTransform;

namespace {

// The tolerance of a hundredth absorbs float rounding, for instance from scales such as 2/3 that
// have no exact value.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

struct PlacementCase {
    const char* what;
    // The cases fill these by position, so the order of the fields must match the order in the
    // table.
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected; // in canvas units at the reference resolution
};

} // namespace

class UiLayout : public UiTestScene {};

TEST_F(UiLayout, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    // The anchors span a part of the parent, sizeDelta is added to that span, and anchoredPosition
    // moves the pivot. Centred: the anchor point (960, 540) plus (10, 20) puts the pivot at (970,
    // 560), and half of 200 × 100 back from there is (870, 510). Middle half: the anchors span 480
    // to 1440 and 270 to 810, which gives 960 × 540, moved by 5 to (485, 275).
    const std::vector<PlacementCase> cases = {
        {"centred, moved by its pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {200, 100},
         {870, 510, 200, 100}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1880, 1060}},
        {"top-right corner, pivot at its own top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 50},
         {1810, 1020, 100, 50}},
        {"bottom strip stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 120}, {0, 30, 1920, 120}},
        {"anchors spread over the middle half",
         {0.25f, 0.25f},
         {0.75f, 0.75f},
         {0, 0},
         {5, 5},
         {0, 0},
         {485, 275, 960, 540}},
    };
    GameObject& canvas = MakeCanvas("Canvas");
    // One element serves all cases, so each case has to set all five properties or it would
    // inherit values from the one before.
    auto& rect = GameObject::Create("Element").AddComponent<RectTransform>();
    rect.gameObject().SetParent(&canvas, false);
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.anchoredPosition);
        rect.SetSizeDelta(c.sizeDelta);
        ExpectRect(rect.canvasRect(), c.expected);
        ExpectRect(rect.screenRect(), c.expected);
        // The local rectangle has its origin at the pivot: with a pivot of one half, 200 × 100
        // starts at (-100, -50).
        ExpectRect(rect.rect(), {-c.pivot.x * c.expected.width, -c.pivot.y * c.expected.height, c.expected.width,
                                 c.expected.height});
    }
}

TEST_F(UiLayout, ChildrenArePlacedInTheirParentsRectangle) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeElement(canvas, "Panel", 100, 200, 400, 300);
    GameObject& child = MakeElement(panel, "Child", 0, 0, 0, 0);
    auto& rect = *child.GetComponent<RectTransform>();
    // Centred in the panel, 50 × 40.
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({50, 40});
    // The panel's centre is (100 + 200, 200 + 150) = (300, 350); half of 50 × 40 less gives (275,
    // 330).
    ExpectRect(rect.canvasRect(), {275, 330, 50, 40});

    // A grandchild stretched over its parent follows the parent when the panel moves.
    GameObject& fill = MakeElement(child, "Fill", 0, 0, 0, 0);
    auto& fillRect = *fill.GetComponent<RectTransform>();
    fillRect.SetAnchorMax({1, 1});
    // Moving the panel to the origin shifts its centre to (200, 150), and the change must reach
    // the grandchild two levels down.
    panel.GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    ExpectRect(fillRect.canvasRect(), {175, 130, 50, 40});
}

TEST_F(UiLayout, CanvasScalesToTheReferenceResolution) {
    struct ScaleCase {
        int width, height;
        float match;
        float expectedScale;
    };
    // Match 0 takes the width ratio to 1920, match 1 the height ratio to 1080, and values between
    // blend them as powers: 3840 × 1080 has ratios 2 and 1, so a match of 0.5 gives the square
    // root of 2, not the average 1.5.
    const std::vector<ScaleCase> cases = {
        {1920, 1080, 0.0f, 1.0f},         {1280, 720, 0.0f, 2.0f / 3.0f}, {1280, 720, 1.0f, 2.0f / 3.0f},
        {3840, 1080, 0.0f, 2.0f},         {3840, 1080, 1.0f, 1.0f},       {3840, 1080, 0.5f, 1.41421356f},
        {1080, 1920, 1.0f, 16.0f / 9.0f},
    };
    GameObject& canvasObject = MakeCanvas("Canvas");
    auto& canvas = *canvasObject.GetComponent<Canvas>();
    // 100 × 100 in the top-right corner, 10 units in from both edges.
    auto& corner = *MakeElement(canvasObject, "Corner", 0, 0, 100, 100).GetComponent<RectTransform>();
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetPivot({1, 1});
    corner.SetAnchoredPosition({-10, -10});
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        Canvas::SetScreenSize(c.width, c.height);
        canvas.SetMatchWidthOrHeight(c.match);
        const float s = c.expectedScale;
        EXPECT_NEAR(canvas.scaleFactor(), s, 1e-4f);
        // Dividing by the scale gives the canvas size in its own units: 1280 / (2/3) is 1920
        // again.
        ExpectRect(canvas.rect(), {0, 0, c.width / s, c.height / s});
        // The 110 is the 100 of size plus the 10 of margin, both scaled. At 1280 × 720 the corner
        // starts at x = 1280 - 73.33 = 1206.67 and is 66.67 wide.
        ExpectRect(corner.screenRect(), {c.width - 110 * s, c.height - 110 * s, 100 * s, 100 * s});
    }
}

TEST_F(UiLayout, ConstantPixelSizeIgnoresTheScreen) {
    GameObject& canvasObject = MakeCanvas("Canvas");
    auto& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.SetUiScaleMode(Canvas::ScaleMode::ConstantPixelSize);
    Canvas::SetScreenSize(800, 600);
    auto& element = *MakeElement(canvasObject, "Element", 10, 20, 30, 40).GetComponent<RectTransform>();
    // Units stay pixels here, although 800 × 600 is far from the reference.
    ExpectRect(element.screenRect(), {10, 20, 30, 40});
}

TEST_F(UiLayout, ScreenSizeMustBePositive) {
    Canvas::SetScreenSize(0, 600);
    // One bad side rejects the whole call: the valid height of 600 is not taken over either.
    EXPECT_EQ(Canvas::screenSize(), glm::vec2(1920, 1080));
}
