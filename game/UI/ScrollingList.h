#pragma once

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "ui/IDragHandler.h"

#include <vector>

namespace Engine {
class GridLayoutGroup;
class Selectable;
} // namespace Engine

namespace UI {

/// A one-column list of entries laid out by the grid on its object, longer than its box: it shows the whole rows that
/// fit, from the scrolled-to row. Scrolled by the mouse wheel over it and by dragging on it (touch or mouse); keyboard
/// and gamepad navigation step through every entry, and the list scrolls so that the selected entry is always in
/// view.
///
/// Entries out of view are neither drawn nor hit by the pointer. Navigation reaches only the entries in view, and the
/// one just past the box from the entry at that edge, so stepping down from the last entry in view scrolls one row
/// on while nothing else on screen ever jumps into the hidden part of the list. Up and down step from entry to
/// entry; up from the first entry, and left and right from any, lead where the designer says (`_onUp`, `_onLeft`,
/// `_onRight`; unset: nowhere), so that a step to the side reaches the page's text rather than whatever lies
/// nearest.
class ScrollingList : public Engine::Behaviour, public Engine::IDragHandler {
public:
    int FirstRow() const { return _firstRow; }
    int RowCount() const { return static_cast<int>(Rows().size()); }
    /// How many whole rows the box holds.
    int VisibleRows() const;
    /// Moves the window by whole rows, within the list; false when it could not move. A selected entry that leaves
    /// the box hands the selection to the nearest entry in view.
    bool ScrollBy(int rows);
    /// Selects the entry selected last, when it is still listed, or else the first entry in view; false when the list
    /// is empty. What a step back into the list from beside it calls.
    bool SelectEntry();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDrag(const Engine::PointerEventData& eventData) override;

    static void Describe(Engine::TypeBuilder<ScrollingList>& type);

private:
    std::vector<Engine::GameObject*> Rows() const;
    float RowStep() const;
    /// Places the rows for the window and says which of them are drawn, hit and reachable.
    void Refresh();
    /// Scrolls to a newly selected entry.
    void FollowSelection();
    void KeepSelectionInView();
    int IndexOf(const Engine::GameObject* object) const;
    /// Sets the entry's steps to its neighbours.
    void Link(const std::vector<Engine::GameObject*>& rows, int index) const;

    /// Shown while there are entries above or below the box.
    Engine::Ref<Engine::GameObject> _moreAbove;
    Engine::Ref<Engine::GameObject> _moreBelow;
    /// Rows one mouse-wheel notch moves.
    int _rowsPerNotch = 1;
    Engine::Ref<Engine::Selectable> _onUp;
    Engine::Ref<Engine::Selectable> _onLeft;
    Engine::Ref<Engine::Selectable> _onRight;

    Engine::Ref<Engine::GridLayoutGroup> _grid;
    float _paddingTop = 0.0f;
    int _firstRow = 0;
    float _dragDistance = 0.0f;
    Engine::Ref<Engine::GameObject> _lastSelected;
    Engine::Ref<Engine::GameObject> _lastEntry;
};

} // namespace UI
