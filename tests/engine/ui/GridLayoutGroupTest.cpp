/*
 * Places children with a GridLayoutGroup and compares the corners of their cells with positions
 * worked out by hand. The fixture builds one grid with fixed size, spacing and padding, and the
 * tests vary the constraint, the start corner, the fill axis, the alignment and the number of
 * children. One test applies the layout directly, and the other lets a world tick do it. Positions
 * are measured from the grid's top-left corner with y upwards, so cells inside the grid have a
 * negative y.
 */
#include "UiTestScene.h"

#include "ui/GridLayoutGroup.h"
#include "ui/Rect.h"
#include "ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::GameObject;
using Engine::GridLayoutGroup;
using Engine::RectTransform;
using Engine::TextAnchor;

namespace {

struct GridCase {
    const char* what;
    GridLayoutGroup::Constraint constraint;
    // The flexible case passes 0, because there the number of columns follows from the width.
    int constraintCount;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    TextAnchor alignment;
    int children;
    // Expected lower-left corners of the cells, relative to the grid's top-left corner (y negative downwards).
    std::vector<glm::vec2> cells;
};

} // namespace

// A 400 × 300 grid area with 100 × 50 cells, spacing 10 × 5 and padding left 20, right 0, top 30, bottom 0.
class UiGridLayout : public UiTestScene {
protected:
    UiGridLayout() {
        GameObject& canvas = MakeCanvas("Canvas");
        gridObject = &MakeElement(canvas, "Grid", 100, 100, 400, 300);
        grid = &gridObject->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 5});
        grid->SetPadding({20, 0, 30, 0});
    }

    // The children start at 1 × 1, so a measured size of 100 × 50 must come from the layout. The
    // returned pointers last until the children are destroyed.
    std::vector<RectTransform*> AddChildren(int count) {
        std::vector<RectTransform*> children;
        for (int i = 0; i < count; ++i)
            children.push_back(
                MakeElement(*gridObject, "Cell" + std::to_string(i), 0, 0, 1, 1).GetComponent<RectTransform>());
        return children;
    }

    // Corner relative to the grid's top-left: the grid spans x 100..500, y 100..400.
    static glm::vec2 FromTopLeft(const RectTransform& cell) {
        // The rectangle's x and y are its lower-left corner. A cell at (120, 320) on the canvas
        // gives (120 - 100, 320 - 400) = (20, -80).
        const Engine::Rect r = cell.canvasRect();
        return {r.x - 100.0f, r.y - 400.0f};
    }

    GameObject* gridObject = nullptr;
    GridLayoutGroup* grid = nullptr;
};

// In the flexible case the padding leaves 400 - 20 = 380 for columns: three need 3 × 100 + 2 × 10
// = 320 and fit, four need 430 and do not. From the lower right, the first child takes the right
// column of the bottom row, (130, -135), the second goes left to (20, -135) and the third starts
// the row above at (130, -80). The block of cells itself still sits at the upper left, because the
// alignment is separate from the start corner.
TEST_F(UiGridLayout, PlacesChildrenInCells) {
    using C = GridLayoutGroup::Constraint;
    using K = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::Axis;
    // Column x: 20, 130, 240. Row bottoms from the top: -80, -135. A centred block of 210 × 50 sits at
    // (20 + 85, 30 + 110) from the top-left.
    const std::vector<GridCase> cases = {
        {"three columns, rows fill first",
         C::FixedColumnCount,
         3,
         K::UpperLeft,
         A::Horizontal,
         TextAnchor::UpperLeft,
         5,
         {{20, -80}, {130, -80}, {240, -80}, {20, -135}, {130, -135}}},
        {"as many columns as fit (3 of 100 + 10 in 380)",
         C::Flexible,
         0,
         K::UpperLeft,
         A::Horizontal,
         TextAnchor::UpperLeft,
         4,
         {{20, -80}, {130, -80}, {240, -80}, {20, -135}}},
        {"two rows, columns fill first",
         C::FixedRowCount,
         2,
         K::UpperLeft,
         A::Vertical,
         TextAnchor::UpperLeft,
         3,
         {{20, -80}, {20, -135}, {130, -80}}},
        {"starting at the lower right",
         C::FixedColumnCount,
         2,
         K::LowerRight,
         A::Horizontal,
         TextAnchor::UpperLeft,
         3,
         {{130, -135}, {20, -135}, {130, -80}}},
        {"block centred in the padded area",
         C::FixedColumnCount,
         2,
         K::UpperLeft,
         A::Horizontal,
         TextAnchor::MiddleCenter,
         2,
         {{105, -190}, {215, -190}}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the children of the case before. DestroyImmediate takes a child out of the list
        // at once, which is what lets this loop end.
        while (!gridObject->children().empty())
            world.DestroyImmediate(*gridObject->children().back());
        grid->SetConstraint(c.constraint);
        grid->SetConstraintCount(c.constraintCount);
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        grid->SetChildAlignment(c.alignment);
        std::vector<RectTransform*> children = AddChildren(c.children);
        grid->ApplyLayout();
        // The loop runs over the children, so a case must list at least as many cells as children.
        for (std::size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "cell " << i);
            const glm::vec2 corner = FromTopLeft(*children[i]);
            EXPECT_NEAR(corner.x, c.cells[i].x, 0.01f);
            EXPECT_NEAR(corner.y, c.cells[i].y, 0.01f);
            EXPECT_EQ(children[i]->canvasRect().size(), glm::vec2(100, 50));
        }
    }
}

TEST_F(UiGridLayout, InactiveChildrenLeaveNoGapAndLayoutFollowsEachFrame) {
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    std::vector<RectTransform*> children = AddChildren(3);
    // An inactive child takes no cell, so the third child moves up into the second one at (130,
    // -80).
    children[1]->gameObject().SetActive(false);
    world.Tick(1.0 / 60);
    EXPECT_EQ(FromTopLeft(*children[2]), glm::vec2(130, -80));

    children[1]->gameObject().SetActive(true);
    // No call to ApplyLayout is made here: the tick must notice the change. With all three active,
    // the third child wraps to the second row at (20, -135).
    world.Tick(1.0 / 60);
    EXPECT_EQ(FromTopLeft(*children[1]), glm::vec2(130, -80));
    EXPECT_EQ(FromTopLeft(*children[2]), glm::vec2(20, -135));
}
