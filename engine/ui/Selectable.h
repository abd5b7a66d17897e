#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "ui/IPointerDownHandler.h"
#include "ui/IPointerUpHandler.h"
#include "ui/MoveDirection.h"
#include "ui/SelectableTheme.h"

#include <glm/glm.hpp>

namespace Engine {

class RectTransform;

/// An element the player can press and reach by keyboard or gamepad navigation: the base of buttons, sliders
/// and toggles. It is interactable when its own switch is on, every CanvasGroup above it allows interaction and
/// it is active and enabled. Pressing it selects it in the event system.
///
/// Its `theme` tints its graphics by state, so that a button the player cannot press looks it: the graphics on
/// its object and below it (its label) are drawn in their own colour times the state's tint (Graphic::shownColor).
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class NavigationMode {
        /// The nearest selectable in the direction of the step, by screen geometry.
        Automatic,
        /// Navigation never lands on it and never leaves it.
        None,
        /// The neighbours set in `selectOnUp`, `selectOnDown`, `selectOnLeft`, `selectOnRight`.
        Explicit,
    };

    Selectable() = default;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// The own switch, the CanvasGroups above and the object's state together.
    bool IsInteractable() const;

    NavigationMode navigation() const { return _navigation; }
    void SetNavigation(NavigationMode mode) { _navigation = mode; }
    void SetExplicitNeighbour(MoveDirection direction, Selectable* neighbour);

    /// True while a pointer that went down on it is held.
    bool isPressed() const { return _pressed; }

    /// The tints of its states, or null: then its graphics keep their own colours. An asset, valid for the run.
    const SelectableTheme* theme() const { return _theme; }
    void SetTheme(const SelectableTheme* theme) { _theme = theme; }
    /// Disabled before pressed before highlighted (selected in the event system) before normal.
    SelectableTheme::State currentState() const;
    /// The theme's colour for the current state; white without a theme.
    glm::vec4 currentTint() const;
    RectTransform* rectTransform() const;

    /// The selectable that one navigation step in `direction` reaches from this one, or null.
    Selectable* FindSelectableOnMove(MoveDirection direction) const;
    /// A navigation step aimed at this selected element: returns true when the element used the step itself
    /// (a slider moves its value) instead of handing the selection on.
    virtual bool HandleMove(MoveDirection direction);
    /// Can navigation land on it now?
    bool IsNavigable() const;

    /// Makes it the selected element of the current event system.
    void Select();

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Selectable>& type);

private:
    Selectable* FindNearestInDirection(MoveDirection direction) const;

    bool _interactable = true;
    NavigationMode _navigation = NavigationMode::Automatic;
    Ref<Selectable> _selectOnUp;
    Ref<Selectable> _selectOnDown;
    Ref<Selectable> _selectOnLeft;
    Ref<Selectable> _selectOnRight;
    const SelectableTheme* _theme = nullptr;
    bool _pressed = false;
};

} // namespace Engine
