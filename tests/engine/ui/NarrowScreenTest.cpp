/*
 * Checks how a canvas picks its scale in windows narrower than 16:9, and how an element moves to a
 * second place on a narrow canvas. Each test builds one canvas with a 0.5 blend of width and
 * height, sets the window through the static Canvas::SetScreenSize and reads the results straight
 * back, with no frame in between.
 */
#include "UiTestScene.h"

#include "ui/Canvas.h"
#include "ui/Rect.h"
#include "ui/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::Canvas;
using Engine::GameObject;
using Engine::RectTransform;

class NarrowScreen : public UiTestScene {};

// Below 16:9 the expected scale is the larger of two fits, each the smaller of its width and
// height ratios. At 1200x1400 the reference gives min(0.625, 1.296) = 0.625 and the portrait
// layout min(0.75, 0.7) = 0.7, so 0.7 wins.
TEST_F(NarrowScreen, FittingCanvasHoldsTheReferenceOrThePortraitLayoutAndLeavesWideScreensAlone) {
    struct ScaleCase {
        const char* what;
        int width, height;
        glm::vec2 portrait; // (0, 0): the reference turned upright
        float expectedScale;
    };
    const std::vector<ScaleCase> cases = {
        {"the reference itself", 1920, 1080, {1600, 2000}, 1.0f},
        {"16:9 scales as before", 1280, 720, {1600, 2000}, 2.0f / 3.0f},
        {"a wide screen keeps the blend", 3840, 1080, {1600, 2000}, 1.41421356f},
        {"4:3 holds the whole reference width", 1024, 768, {1600, 2000}, 1024.0f / 1920.0f},
        {"a phone upright holds the portrait width", 1080, 2340, {1600, 2000}, 1080.0f / 1600.0f},
        {"a tablet upright holds the portrait width", 768, 1024, {1600, 2000}, 768.0f / 1600.0f},
        {"a squat upright window holds the portrait height", 1200, 1400, {1600, 2000}, 1400.0f / 2000.0f},
        {"a square takes the better of the two", 1000, 1000, {1600, 2000}, 1000.0f / 1920.0f},
        {"the default portrait layout is the reference upright", 1080, 2340, {0, 0}, 1.0f},
    };
    GameObject& canvasObject = MakeCanvas("Canvas");
    auto& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetFitNarrowScreens(true);
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << ": " << c.width << "x" << c.height);
        Canvas::SetScreenSize(c.width, c.height);
        canvas.SetPortraitReferenceResolution(c.portrait);
        EXPECT_NEAR(canvas.scaleFactor(), c.expectedScale, 1e-4f);
        // Cross-multiplied to compare with 16:9 in whole numbers: 1280 * 1080 equals 720 * 1920,
        // so that case stops here. Wider windows may hold neither layout: 3840x1080 at 1.414 is
        // only about 764 units high.
        if (c.width * 1080 >= c.height * 1920)
            continue;
        const glm::vec2 units = canvas.rect().size();
        const glm::vec2 portrait = canvas.portraitReferenceResolution();
        const bool holdsReference = units.x >= 1920 - 0.01f && units.y >= 1080 - 0.01f;
        const bool holdsPortrait = units.x >= portrait.x - 0.01f && units.y >= portrait.y - 0.01f;
        EXPECT_TRUE(holdsReference || holdsPortrait) << units.x << " x " << units.y;
    }

    // Without the setting a phone upright is cut at the sides, as a canvas always was.
    canvas.SetFitNarrowScreens(false);
    // The plain blend gives sqrt(1080/1920 * 2340/1080), about 1.104, which leaves a canvas about
    // 978 units wide.
    Canvas::SetScreenSize(1080, 2340);
    EXPECT_LT(canvas.rect().width, 1000.0f);
}

TEST_F(NarrowScreen, ScaleChangesSmoothlyAsAWindowIsResizedThroughTheSquare) {
    GameObject& canvasObject = MakeCanvas("Canvas");
    auto& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetFitNarrowScreens(true);
    canvas.SetPortraitReferenceResolution({1600, 2000});
    Canvas::SetScreenSize(400, 1000);
    float previous = canvas.scaleFactor();
    // At height 1000 the scale climbs with width / 1600, rests at 0.5 between widths 800 and 960,
    // then climbs with width / 1920. The steepest step is 4 / 1600 = 0.0025, so the 0.01 limit
    // allows growth but catches a jump.
    for (int width = 404; width <= 2400; width += 4) {
        Canvas::SetScreenSize(width, 1000);
        const float scale = canvas.scaleFactor();
        EXPECT_GE(scale, previous - 1e-5f) << width; // a wider window never shrinks the interface
        EXPECT_LT(scale - previous, 0.01f) << width;
        previous = scale;
    }
}

TEST_F(NarrowScreen, ElementTakesItsNarrowPlaceOnlyBelowItsWidth) {
    GameObject& canvasObject = MakeCanvas("Canvas");
    auto& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetFitNarrowScreens(true);
    canvas.SetPortraitReferenceResolution({1600, 2000});
    auto& column = *MakeElement(canvasObject, "Column", 0, 0, 580, 600).GetComponent<RectTransform>();
    // Anchors and pivot in the middle make the anchored position the offset between the two
    // centres, which the checks below measure.
    column.SetAnchorMin({0.5f, 0.5f});
    column.SetAnchorMax({0.5f, 0.5f});
    column.SetPivot({0.5f, 0.5f});
    column.SetAnchoredPosition({630, 0});
    // The limit is in canvas units, not pixels: a 1024x768 window is 1920 units wide and keeps the
    // wide place, while 1080x2340 is 1600 units wide and takes the narrow one.
    column.SetNarrowPlacement(1840, {0, -700});
    auto& row = *MakeElement(column.gameObject(), "Row", 0, 0, 100, 50).GetComponent<RectTransform>();

    struct PlaceCase {
        int width, height;
        glm::vec2 centreFromCanvasCentre;
    };
    for (const PlaceCase c : {PlaceCase{1920, 1080, {630, 0}}, PlaceCase{1024, 768, {630, 0}},
                              PlaceCase{1080, 2340, {0, -700}}, PlaceCase{768, 1024, {0, -700}}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Canvas::SetScreenSize(c.width, c.height);
        const Engine::Rect whole = canvas.rect();
        EXPECT_NEAR(column.canvasRect().center().x - whole.center().x, c.centreFromCanvasCentre.x, 0.01f);
        EXPECT_NEAR(column.canvasRect().center().y - whole.center().y, c.centreFromCanvasCentre.y, 0.01f);
        // Its children move with it.
        EXPECT_NEAR(row.canvasRect().xMin(), column.canvasRect().xMin(), 0.01f);
    }
}
