/*
 * Keeps the interaction state of a control and finds where navigation goes from it. Pointer events
 * set and clear the pressed flag, while the selection belongs to the event system and is read back
 * from there; currentState combines the two with the interactable checks, and the tint follows
 * from the result. Moves go either to neighbours set by hand or to the best-scoring element on
 * screen, and both routes refuse targets that are not interactable.
 */
#include "ui/Selectable.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "ui/CanvasGroup.h"
#include "ui/EventSystem.h"
#include "ui/RectTransform.h"

#include <glm/geometric.hpp>

namespace Engine {

namespace {
// Unit steps with y up, matching the screen rectangles they are used with.
glm::vec2 StepVector(MoveDirection direction) {
    switch (direction) {
    case MoveDirection::Left:
        return {-1.0f, 0.0f};
    case MoveDirection::Right:
        return {1.0f, 0.0f};
    case MoveDirection::Up:
        return {0.0f, 1.0f};
    case MoveDirection::Down:
        return {0.0f, -1.0f};
    }
    return {0.0f, 0.0f};
}
} // namespace

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    // Clears the press here so that the control does not come back looking pressed when it is made
    // interactable again.
    if (!interactable)
        _pressed = false;
}

bool Selectable::IsInteractable() const {
    return _interactable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(gameObject());
}

void Selectable::SetExplicitNeighbour(MoveDirection direction, Selectable* neighbour) {
    switch (direction) {
    case MoveDirection::Left:
        _selectOnLeft = neighbour;
        break;
    case MoveDirection::Right:
        _selectOnRight = neighbour;
        break;
    case MoveDirection::Up:
        _selectOnUp = neighbour;
        break;
    case MoveDirection::Down:
        _selectOnDown = neighbour;
        break;
    }
}

// The order sets the priority: disabled hides a press, and a press hides the selection. A selected
// control that is held down therefore shows as Pressed, and returns to Highlighted on release if
// it is still selected.
SelectableTheme::State Selectable::currentState() const {
    if (!IsInteractable())
        return SelectableTheme::State::Disabled;
    if (_pressed)
        return SelectableTheme::State::Pressed;
    const EventSystem* events = EventSystem::current();
    if (events && events->currentSelectedGameObject() == &gameObject())
        return SelectableTheme::State::Highlighted;
    return SelectableTheme::State::Normal;
}

glm::vec4 Selectable::currentTint() const {
    // White leaves colours unchanged when multiplied, so a control without a theme is drawn
    // untinted.
    return _theme ? _theme->ColorOf(currentState()) : glm::vec4(1.0f);
}

RectTransform* Selectable::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

// The rectangle is required because FindNearestInDirection dereferences it for each candidate that
// passes this test.
bool Selectable::IsNavigable() const {
    return _navigation != NavigationMode::None && IsInteractable() && rectTransform() != nullptr;
}

Selectable* Selectable::FindSelectableOnMove(MoveDirection direction) const {
    switch (_navigation) {
    case NavigationMode::None:
        return nullptr;
    case NavigationMode::Explicit: {
        const Ref<Selectable>& neighbour = direction == MoveDirection::Left    ? _selectOnLeft
                                           : direction == MoveDirection::Right ? _selectOnRight
                                           : direction == MoveDirection::Up    ? _selectOnUp
                                                                               : _selectOnDown;
        Selectable* target = neighbour.get();
        // An unusable neighbour ends the move; the search does not go on to that neighbour's own
        // neighbour. Its navigation mode is not looked at, so an explicit link can reach a control
        // that automatic search skips.
        return target && target->IsInteractable() ? target : nullptr;
    }
    case NavigationMode::Automatic:
        return FindNearestInDirection(direction);
    }
    return nullptr;
}

// Scores each candidate by how far along the step it lies over its squared distance from the edge of this
// element: a neighbour straight ahead beats a nearer one off to the side only when it is not much further.
Selectable* Selectable::FindNearestInDirection(MoveDirection direction) const {
    const RectTransform* own = rectTransform();
    if (!own)
        return nullptr;
    const Rect from = own->screenRect();
    const glm::vec2 step = StepVector(direction);
    // Middle of the side facing the step: a 100 x 40 element centred at (200, 200) gives (250,
    // 200) for Right.
    const glm::vec2 edge = from.center() + step * from.size() * 0.5f;
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* candidate : World::Current().FindObjectsOfType<Selectable>()) {
        if (candidate == this || !candidate->IsNavigable())
            continue;
        const glm::vec2 toCandidate = candidate->rectTransform()->screenRect().center() - edge;
        const float along = glm::dot(step, toCandidate);
        // Rejects what lies behind or exactly beside the edge point. It also keeps the division
        // below from meeting a zero distance, since a candidate centred on that point has `along`
        // equal to 0.
        if (along <= 0.0f)
            continue;
        // Going right, a candidate at (100, 0) scores 100 / 10000 = 0.01 and beats one at (50, 80)
        // with 50 / 8900, about 0.0056. Moved out to (200, 0), it scores 0.005 and loses. Equal
        // scores keep the candidate found first.
        const float score = along / glm::dot(toCandidate, toCandidate);
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

bool Selectable::HandleMove(MoveDirection) {
    return false;
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::current())
        events->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable())
        return;
    // With navigation off, a press still shows but leaves the current selection where it is.
    if (_navigation != NavigationMode::None)
        Select();
    _pressed = true;
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // Not tied to IsInteractable, so a control disabled while held still lets go of its press.
    _pressed = false;
}

void Selectable::OnDisable() {
    // A control disabled while held would otherwise still count as pressed when enabled again.
    _pressed = false;
}

void Selectable::Describe(TypeBuilder<Selectable>& type) {
    type.Base<Behaviour>()
        .Field("interactable", &Selectable::_interactable)
        .Field("navigation", &Selectable::_navigation)
        .Field("selectOnUp", &Selectable::_selectOnUp)
        .Field("selectOnDown", &Selectable::_selectOnDown)
        .Field("selectOnLeft", &Selectable::_selectOnLeft)
        .Field("selectOnRight", &Selectable::_selectOnRight)
        .Field("theme", &Selectable::_theme)
        .Method("SetInteractable", &Selectable::SetInteractable)
        .Method("Select", &Selectable::Select);
}

} // namespace Engine
