/*
 * Arranges a grid in two stages: Measure turns the element's size and the number of cells into
 * columns, rows and the block's corner, then Place turns each child's index into a cell and writes
 * its anchors, size and position. No result is kept between runs, so changed settings or children
 * show at the next layout. A child's own anchors, size and position are overwritten; its pivot is
 * respected.
 */
#include "ui/GridLayoutGroup.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {
// Rounds up in integers: 7 cells at 3 per line give (7 + 2) / 3 = 3 lines. A count of 0 gives 0;
// `per` must be at least 1.
int CeilDivide(int count, int per) {
    return (count + per - 1) / per;
}

// How many cells of `cell` with `gap` between them fit in `length`; at least one.
int CellsThatFit(float length, float cell, float gap) {
    // Guards the division below. One gap is added to the length there because n cells need only n
    // - 1 gaps: length 320, cell 100 and gap 10 give 330 / 110 = 3.
    if (cell + gap <= 0.0f)
        return 1;
    // The small allowance keeps a row that fits exactly from losing its last cell to rounding.
    return std::max(1, static_cast<int>(std::floor((length + gap + 0.001f) / (cell + gap))));
}

// 0 (left or upper), 0.5 (centre or middle), 1 (right or lower) for each axis of an alignment.
glm::vec2 AlignmentFractions(TextAnchor alignment) {
    // Relies on TextAnchor running row by row, three to a row: value 5 gives 5 % 3 = 2 and 5 / 3 =
    // 1, so right (1) and middle (0.5).
    const int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}
} // namespace

GridLayoutGroup::Grid GridLayoutGroup::Measure(const glm::vec2& area, int childCount) const {
    const glm::vec2 inner(area.x - _padding.x - _padding.y, area.y - _padding.z - _padding.w);
    const int fixed = std::max(1, _constraintCount);
    int across = 1;
    int down = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        across = fixed;
        down = CeilDivide(childCount, fixed);
    } else if (_constraint == Constraint::FixedRowCount) {
        down = fixed;
        across = CeilDivide(childCount, fixed);
    } else {
        across = CellsThatFit(inner.x, _cellSize.x, _spacing.x);
        down = CellsThatFit(inner.y, _cellSize.y, _spacing.y);
    }

    Grid grid;
    grid.cellsPerMainAxis = _startAxis == Axis::Horizontal ? across : down;
    // With no children a fixed count yields 0 along the other axis, and the line count below would
    // divide by it.
    grid.cellsPerMainAxis = std::max(1, grid.cellsPerMainAxis);
    const int lines = std::max(1, CeilDivide(childCount, grid.cellsPerMainAxis));
    if (_startAxis == Axis::Horizontal) {
        // Shrinks the block to the cells in use, so that alignment moves what is seen: 3 children
        // where 5 fit across make 3 columns.
        grid.columns = std::clamp(across, 1, std::max(1, childCount));
        grid.rows = std::clamp(down, 1, lines);
    } else {
        grid.rows = std::clamp(down, 1, std::max(1, childCount));
        grid.columns = std::clamp(across, 1, lines);
    }

    const glm::vec2 block(grid.columns * _cellSize.x + (grid.columns - 1) * _spacing.x,
                          grid.rows * _cellSize.y + (grid.rows - 1) * _spacing.y);
    const glm::vec2 fractions = AlignmentFractions(_childAlignment);
    // Measured down from the top, so a fraction of 1 moves the block to the bottom. A block larger
    // than the inner area makes the difference negative, and a centred one then sticks out equally
    // on both sides.
    grid.start = glm::vec2(_padding.x, _padding.z) + (inner - block) * fractions;
    return grid;
}

void GridLayoutGroup::Place(RectTransform& child, int index, const Grid& grid) const {
    int column = 0;
    int row = 0;
    if (_startAxis == Axis::Horizontal) {
        column = index % grid.cellsPerMainAxis;
        row = index / grid.cellsPerMainAxis;
    } else {
        column = index / grid.cellsPerMainAxis;
        row = index % grid.cellsPerMainAxis;
    }
    // Mirrors within the block, so a partly filled last line still begins at the start corner's
    // side.
    if (_startCorner == Corner::UpperRight || _startCorner == Corner::LowerRight)
        column = grid.columns - 1 - column;
    if (_startCorner == Corner::LowerLeft || _startCorner == Corner::LowerRight)
        row = grid.rows - 1 - row;

    const float left = grid.start.x + column * (_cellSize.x + _spacing.x);
    const float fromTop = grid.start.y + row * (_cellSize.y + _spacing.y);
    const glm::vec2& pivot = child.pivot();
    child.SetAnchorMin({0.0f, 1.0f});
    child.SetAnchorMax({0.0f, 1.0f});
    child.SetSizeDelta(_cellSize);
    // The position is that of the pivot, with y up from the top edge, hence the minus. A 100 x 100
    // cell with left 110, fromTop 110 and a centred pivot goes to (160, -160).
    child.SetAnchoredPosition({left + pivot.x * _cellSize.x, -fromTop - (1.0f - pivot.y) * _cellSize.y});
}

void GridLayoutGroup::ApplyLayout() {
    const RectTransform* own = gameObject().GetComponent<RectTransform>();
    if (!own)
        return;
    // Skipped children get no index, so the others close up without a hole.
    std::vector<RectTransform*> cells;
    for (const auto& child : gameObject().children())
        if (child->activeSelf())
            if (RectTransform* cell = child->GetComponent<RectTransform>())
                cells.push_back(cell);
    const Grid grid = Measure(own->rect().size(), static_cast<int>(cells.size()));
    for (std::size_t i = 0; i < cells.size(); ++i)
        Place(*cells[i], static_cast<int>(i), grid);
}

void GridLayoutGroup::ApplyAllLayouts() {
    if (!World::HasCurrent())
        return;
    for (GridLayoutGroup* layout : World::Current().FindObjectsOfType<GridLayoutGroup>())
        if (layout->enabled())
            layout->ApplyLayout();
}

void GridLayoutGroup::LateUpdate() {
    ApplyLayout();
}

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& type) {
    type.Base<Behaviour>()
        .Field("padding", &GridLayoutGroup::_padding)
        .Field("cellSize", &GridLayoutGroup::_cellSize)
        .Field("spacing", &GridLayoutGroup::_spacing)
        .Field("startCorner", &GridLayoutGroup::_startCorner)
        .Field("startAxis", &GridLayoutGroup::_startAxis)
        .Field("childAlignment", &GridLayoutGroup::_childAlignment)
        .Field("constraint", &GridLayoutGroup::_constraint)
        .Field("constraintCount", &GridLayoutGroup::_constraintCount);
}

} // namespace Engine
