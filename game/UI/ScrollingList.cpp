/*
 * Scrolls a grid-laid column by lowering the grid's top padding in whole rows and hiding the rows
 * outside the window through their CanvasGroups. `_firstRow` is the state the paths share: the
 * wheel and drags change it through ScrollBy, a new selection through FollowSelection, and Refresh
 * clamps it and turns it into padding, visibility and navigation links. LateUpdate follows the
 * selection and refreshes, so entries added, removed or hidden meanwhile are taken in without a
 * call from outside. Start has to read the designer's padding before the first Refresh overwrites
 * it.
 */
#include "UI/ScrollingList.h"

#include "core/Debug.h"
#include "input/InputSystem.h"
#include "ui/CanvasGroup.h"
#include "ui/EventSystem.h"
#include "ui/GridLayoutGroup.h"
#include "ui/PointerEventData.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace UI {

void ScrollingList::Start() {
    _grid = gameObject().GetComponent<Engine::GridLayoutGroup>();
    if (!_grid) {
        Engine::Debug::LogError(Path() + ": ScrollingList needs a GridLayoutGroup on its object; the list stays put.");
        return;
    }
    // Refresh rewrites the grid's top padding, so the designer's value is kept here and later
    // offsets are counted from it.
    _paddingTop = _grid->padding().z;
}

// Inactive children are skipped, so row numbers shift when an entry is shown or hidden; an index
// is good only for the list it was found in.
std::vector<Engine::GameObject*> ScrollingList::Rows() const {
    std::vector<Engine::GameObject*> rows;
    for (const auto& child : gameObject().children())
        if (child->activeSelf())
            rows.push_back(child.get());
    return rows;
}

float ScrollingList::RowStep() const {
    return _grid ? _grid->cellSize().y + _grid->spacing().y : 0.0f;
}

int ScrollingList::VisibleRows() const {
    const auto* box = gameObject().GetComponent<Engine::RectTransform>();
    const float step = RowStep();
    // Without a box, a grid or a positive step all rows count as visible, which leaves ScrollBy no
    // range to move in.
    if (!box || !_grid || step <= 0.0f)
        return std::max(1, RowCount());
    // `_paddingTop` replaces the grid's current top padding, which scrolling has changed. With 290
    // left inside, cells of 50 and spacing of 10, (290 + 10) / 60 gives 5 rows.
    const float inner = box->rect().height - _paddingTop - _grid->padding().w;
    // The last row needs no spacing after it; the allowance keeps an exact fit from losing a row to rounding.
    return std::max(1, static_cast<int>(std::floor((inner + _grid->spacing().y + 0.001f) / step)));
}

bool ScrollingList::ScrollBy(int rows) {
    // With 10 rows, 4 of them visible, the last valid first row is 6; a step of 3 from row 5
    // therefore moves one row and still returns true.
    const int last = std::max(0, RowCount() - VisibleRows());
    const int first = std::clamp(_firstRow + rows, 0, last);
    if (first == _firstRow)
        return false;
    _firstRow = first;
    Refresh();
    KeepSelectionInView();
    return true;
}

void ScrollingList::Update() {
    Engine::InputSystem* input = Engine::InputSystem::Current();
    const auto* box = gameObject().GetComponent<Engine::RectTransform>();
    if (!input || !box || input->mouse().scroll().y == 0.0f)
        return;
    // A positive wheel value moves towards the first row, hence the minus. Values that round to 0
    // leave the list where it is.
    if (box->screenRect().Contains(input->mouse().position()))
        ScrollBy(-static_cast<int>(std::lround(input->mouse().scroll().y)) * _rowsPerNotch);
}

void ScrollingList::OnDrag(const Engine::PointerEventData& eventData) {
    const auto* box = gameObject().GetComponent<Engine::RectTransform>();
    // The drag delta is in screen pixels while the grid measures in layout units, so the step is
    // scaled to match.
    const float step = RowStep() * (box ? box->scaleFactor() : 1.0f);
    if (step <= 0.0f)
        return;
    // Dragging up pulls the list up, as on a phone.
    _dragDistance += eventData.delta.y;
    // Whole steps are used up and the rest waits for the next event: with a step of 60, a distance
    // of 130 scrolls two rows and leaves 10. Steps are used up at the ends of the list too, so
    // dragging back responds without first undoing the excess.
    while (std::abs(_dragDistance) >= step) {
        const int direction = _dragDistance > 0.0f ? 1 : -1;
        _dragDistance -= static_cast<float>(direction) * step;
        ScrollBy(direction);
    }
}

void ScrollingList::LateUpdate() {
    // The window moves to the new selection before Refresh places the rows for it.
    FollowSelection();
    Refresh();
}

int ScrollingList::IndexOf(const Engine::GameObject* object) const {
    // Null, an object outside the list and an inactive row all end in -1.
    const std::vector<Engine::GameObject*> rows = Rows();
    // The selection may sit on an entry's own child.
    for (const Engine::GameObject* node = object; node; node = node->parent()) {
        const auto at = std::find(rows.begin(), rows.end(), node);
        if (at != rows.end())
            return static_cast<int>(at - rows.begin());
    }
    return -1;
}

void ScrollingList::FollowSelection() {
    const Engine::EventSystem* events = Engine::EventSystem::current();
    Engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    // Acting only on a change lets the wheel and drags move the window without this pulling it
    // back every frame.
    if (selected == _lastSelected.get())
        return;
    _lastSelected = selected;
    const int index = IndexOf(selected);
    if (index < 0)
        return;
    // The row itself is remembered, not its selected child, and it is kept while the selection is
    // elsewhere, so SelectEntry can return to it.
    _lastEntry = Rows()[static_cast<std::size_t>(index)];
    const int visible = VisibleRows();
    // Scrolls no further than needed: with rows 2 to 5 in view, selecting row 6 makes 6 - 4 + 1 =
    // 3 the first row.
    if (index < _firstRow)
        _firstRow = index;
    else if (index >= _firstRow + visible)
        _firstRow = index - visible + 1;
}

bool ScrollingList::SelectEntry() {
    Engine::EventSystem* events = Engine::EventSystem::current();
    const std::vector<Engine::GameObject*> rows = Rows();
    if (!events || rows.empty())
        return false;
    const int last = IndexOf(_lastEntry.get());
    // The cap covers a list that has shrunk since `_firstRow` was last clamped.
    Engine::GameObject* entry = rows[static_cast<std::size_t>(last >= 0 ? last : std::min(_firstRow, RowCount() - 1))];
    events->SetSelectedGameObject(entry);
    FollowSelection();
    Refresh();
    return true;
}

void ScrollingList::KeepSelectionInView() {
    Engine::EventSystem* events = Engine::EventSystem::current();
    const int index = IndexOf(events ? events->currentSelectedGameObject() : nullptr);
    if (index < 0)
        return;
    // Refresh has just clamped `_firstRow`, so at least one row lies in the window and the bounds
    // are in order. With rows 3 to 6 in view, a selection on row 2 moves to row 3.
    const int inView = std::clamp(index, _firstRow, std::min(RowCount(), _firstRow + VisibleRows()) - 1);
    if (inView == index)
        return;
    Engine::GameObject* nearest = Rows()[static_cast<std::size_t>(inView)];
    events->SetSelectedGameObject(nearest);
    // Recorded here so that FollowSelection does not take this move for a new selection.
    _lastSelected = nearest;
}

void ScrollingList::Refresh() {
    if (!_grid)
        return;
    const std::vector<Engine::GameObject*> rows = Rows();
    const int count = static_cast<int>(rows.size());
    const int visible = VisibleRows();
    // The list may have shrunk or the box grown since the last call; without this the window could
    // run past the end.
    _firstRow = std::clamp(_firstRow, 0, std::max(0, count - visible));
    const int end = std::min(count, _firstRow + visible);

    glm::vec4 padding = _grid->padding();
    // With a top padding of 10, a step of 60 and first row 2, the padding becomes -110, which
    // lifts row 2 to where row 0 would start.
    padding.z = _paddingTop - static_cast<float>(_firstRow) * RowStep();
    _grid->SetPadding(padding);
    _grid->ApplyLayout();

    const Engine::EventSystem* events = Engine::EventSystem::current();
    const int selected = IndexOf(events ? events->currentSelectedGameObject() : nullptr);
    for (int i = 0; i < count; ++i) {
        const bool inView = i >= _firstRow && i < end;
        // The row just past an edge opens to navigation only while the selection is on that edge;
        // selecting it then makes FollowSelection scroll.
        const bool nextAbove = i == _firstRow - 1 && selected == _firstRow;
        const bool nextBelow = i == end && selected == end - 1;
        auto* group = rows[static_cast<std::size_t>(i)]->GetComponent<Engine::CanvasGroup>();
        if (!group)
            group = &rows[static_cast<std::size_t>(i)]->AddComponent<Engine::CanvasGroup>();
        // Rows out of view are made transparent rather than inactive, because Rows would drop
        // inactive ones and the numbering would change.
        group->SetAlpha(inView ? 1.0f : 0.0f);
        group->SetBlocksRaycasts(inView);
        group->SetInteractable(inView || nextAbove || nextBelow);
        Link(rows, i);
    }
    if (_moreAbove && _moreAbove->activeSelf() != (_firstRow > 0))
        _moreAbove->SetActive(_firstRow > 0);
    if (_moreBelow && _moreBelow->activeSelf() != (end < count))
        _moreBelow->SetActive(end < count);
}

void ScrollingList::Link(const std::vector<Engine::GameObject*>& rows, int index) const {
    auto* entry = rows[static_cast<std::size_t>(index)]->GetComponent<Engine::Selectable>();
    if (!entry)
        return;
    auto neighbour = [&rows](int at) {
        return at >= 0 && at < static_cast<int>(rows.size())
                   ? rows[static_cast<std::size_t>(at)]->GetComponent<Engine::Selectable>()
                   : nullptr;
    };
    // Links run through hidden rows as well; the interactable flags set in Refresh decide which of
    // them can be entered. A missing neighbour, or one without a Selectable, gives a null link.
    entry->SetNavigation(Engine::Selectable::NavigationMode::Explicit);
    entry->SetExplicitNeighbour(Engine::MoveDirection::Up, index == 0 ? _onUp.get() : neighbour(index - 1));
    entry->SetExplicitNeighbour(Engine::MoveDirection::Down, neighbour(index + 1));
    entry->SetExplicitNeighbour(Engine::MoveDirection::Left, _onLeft.get());
    entry->SetExplicitNeighbour(Engine::MoveDirection::Right, _onRight.get());
}

void ScrollingList::Describe(Engine::TypeBuilder<ScrollingList>& type) {
    // Just the designer's settings are registered; the scroll position and remembered selection
    // are run-time state.
    type.Base<Engine::Behaviour>()
        .Field("_moreAbove", &ScrollingList::_moreAbove)
        .Field("_moreBelow", &ScrollingList::_moreBelow)
        .Field("_rowsPerNotch", &ScrollingList::_rowsPerNotch)
        .Field("_onUp", &ScrollingList::_onUp)
        .Field("_onLeft", &ScrollingList::_onLeft)
        .Field("_onRight", &ScrollingList::_onRight);
}

} // namespace UI
