#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"
#include "ui/TextAnchor.h"

#include <glm/glm.hpp>

namespace Engine {

class RectTransform;

/// Places the active child elements of its object in a grid of equal cells: each child gets the cell size and is
/// anchored at the top-left of this element. Cells fill rows (or columns, by `startAxis`) from `startCorner`;
/// the block of cells sits inside the padding by `childAlignment`. Layout runs in every LateUpdate, and at once
/// through ApplyLayout; the event system lays out every grid before it hit-tests, so cells added this frame
/// already take pointers.
class GridLayoutGroup final : public Behaviour {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint {
        /// As many cells across as fit in the width (or down as fit in the height, for a vertical start axis).
        Flexible,
        FixedColumnCount,
        FixedRowCount,
    };

    /// Canvas units.
    const glm::vec2& cellSize() const { return _cellSize; }
    void SetCellSize(const glm::vec2& size) { _cellSize = size; }
    const glm::vec2& spacing() const { return _spacing; }
    void SetSpacing(const glm::vec2& spacing) { _spacing = spacing; }
    /// Left, right, top, bottom.
    const glm::vec4& padding() const { return _padding; }
    void SetPadding(const glm::vec4& padding) { _padding = padding; }
    Corner startCorner() const { return _startCorner; }
    void SetStartCorner(Corner corner) { _startCorner = corner; }
    Axis startAxis() const { return _startAxis; }
    void SetStartAxis(Axis axis) { _startAxis = axis; }
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { _childAlignment = alignment; }
    Constraint constraint() const { return _constraint; }
    void SetConstraint(Constraint constraint) { _constraint = constraint; }
    /// Columns (FixedColumnCount) or rows (FixedRowCount); at least 1.
    int constraintCount() const { return _constraintCount; }
    void SetConstraintCount(int count) { _constraintCount = count; }

    /// Positions the children now.
    void ApplyLayout();
    /// Lays out every active grid of the running world (before hit tests and drawing).
    static void ApplyAllLayouts();

    void LateUpdate() override;

    static void Describe(TypeBuilder<GridLayoutGroup>& type);

private:
    struct Grid {
        int columns = 1;
        int rows = 1;
        int cellsPerMainAxis = 1;
        glm::vec2 start{0.0f}; // top-left of the block: x from the left edge, y down from the top edge
    };

    Grid Measure(const glm::vec2& area, int childCount) const;
    void Place(RectTransform& child, int index, const Grid& grid) const;

    glm::vec4 _padding{0.0f};
    glm::vec2 _cellSize{100.0f, 100.0f};
    glm::vec2 _spacing{0.0f, 0.0f};
    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

} // namespace Engine
