/*
 * Places buttons on a circle and turns a pointer drag, a stick or the keys into a choice among
 * them. ShowMenu must run first: it fills `_elements` and `_directions` in the same order and
 * length, and the index found in one is used in the other. Drag events and Update both feed a
 * direction to Highlight, which recolours the nearest button and keeps it in `_currentElement`.
 * Releasing the pointer or pressing use then ends in ChooseHighlighted, which fires that button's
 * click.
 */
#include "Dialogue/RadialMenu.h"

#include "Player/PlayerInputState.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

#include <cmath>

// With four buttons and a radius of 200 the step is a quarter turn: button 0 lands at (0, 200),
// button 1 at about (200, 0), button 2 at about (0, -200) and button 3 at about (-200, 0).
void RadialMenu::ShowMenu(const std::vector<Engine::Ref<Engine::Button>>& buttons) {
    _elementsCount = static_cast<int>(buttons.size());
    _directions.assign(buttons.size(), glm::vec2(0.0f));
    _elements = buttons;
    // Drops the highlight of the previous set, so that a press of use cannot choose a button from
    // it. With an empty list the menu then stays idle, as Update and Highlight return on a count
    // of zero.
    _currentElement.Reset();
    if (_elementsCount == 0)
        return;

    // The angle is summed step by step in single precision, so the buttons land where the designer saw them.
    const float step = 6.2831855f / static_cast<float>(_elementsCount);
    float angle = 0.0f;
    for (int i = 0; i < _elementsCount; ++i, angle += step) {
        // Sine for x and cosine for y make angle zero point up and growing angles turn clockwise.
        const glm::vec2 position(_menuRadius * std::sin(angle), _menuRadius * std::cos(angle));
        // A radius of zero puts the buttons on the centre, where normalizing would divide by zero.
        _directions[i] = glm::length(position) > 0.0f ? glm::normalize(position) : glm::vec2(0.0f);
        Engine::Button* button = _elements[i].get();
        // An empty reference keeps its slot and direction, so the later indices still match.
        // Highlight can land on that slot, which leaves no button lit.
        if (!button)
            continue;
        button->transform().SetParent(&transform(), false);
        if (auto* rect = button->gameObject().GetComponent<Engine::RectTransform>())
            rect->SetAnchoredPosition(position);
    }
}

// The index is searched for, not stored. The test of `_currentElement` keeps an empty highlight
// from matching an empty slot.
int RadialMenu::CurrentIndex() const {
    for (std::size_t i = 0; i < _elements.size(); ++i)
        if (_currentElement && _elements[i] == _currentElement)
            return static_cast<int>(i);
    return -1;
}

void RadialMenu::OnPointerDown(const Engine::PointerEventData& eventData) {
    _startPoint = eventData.position;
    _endPoint = eventData.position;
}

// The direction runs from the point of the press to the pointer, not from the last event: pressed
// at (100, 100) and now at (100, 160), the drag is (0, 60) and the direction (0, 1), which is
// button 0.
void RadialMenu::OnDrag(const Engine::PointerEventData& eventData) {
    _endPoint = eventData.position;
    const glm::vec2 drag = _endPoint - _startPoint;
    Highlight(glm::length(drag) > 0.0f ? glm::normalize(drag) : glm::vec2(0.0f));
}

// Chooses whatever is highlighted, even if a stick highlighted it and the pointer did not move.
// With no highlight the release does nothing.
void RadialMenu::OnPointerUp(const Engine::PointerEventData&) {
    _startPoint = glm::vec2(0.0f);
    _endPoint = glm::vec2(0.0f);
    ChooseHighlighted();
}

void RadialMenu::OnInitializePotentialDrag(Engine::PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void RadialMenu::Update() {
    if (_elementsCount == 0)
        return;
    // Looked up on first need and tried again on later frames until found; from then on the
    // pointer is kept.
    if (!_input)
        _input = gameObject().GetComponentInParent<Player::PlayerInputState>();
    if (!_input)
        return;
    const glm::vec2 direction = DeviceDirection();
    // A stick back at rest leaves the highlight alone, so the player can let go of it and then
    // press use.
    if (direction != glm::vec2(0.0f))
        Highlight(glm::normalize(direction));
    if (_input->use) {
        // The press is the menu's: the controller, switched off during the conversation, must not see it later.
        _input->use = false;
        // The flag is already cleared here, so code run by the click sees no press. It is cleared
        // even when nothing is highlighted.
        ChooseHighlighted();
    }
}

// Returns the raw lean, which the caller normalizes. A look of (0.3, 0.3) has length 0.42 and is
// ignored in favour of movement; (0.4, 0.4) has length 0.57 and wins.
glm::vec2 RadialMenu::DeviceDirection() const {
    // The right stick first (the look action, which hears no mouse while the pointer is free), then the movement
    // keys and the left stick.
    if (glm::length(_input->look) >= STICK_DEAD_ZONE)
        return _input->look;
    if (glm::length(_input->move) >= STICK_DEAD_ZONE)
        return _input->move;
    return glm::vec2(0.0f);
}

void RadialMenu::Highlight(glm::vec2 direction) {
    if (_elementsCount == 0)
        return;
    // The old button is dimmed before the new one is lit, so a button that stays nearest ends in
    // the active colour.
    if (_currentElement)
        SetElementColor(_currentElement.get(), _noActiveColor);
    // Sized here because the search writes into it by index.
    std::vector<float> distances(_directions.size());
    _currentElement = _elements[CalculateMinimalDistanceIndex(direction, distances)];
    if (_currentElement)
        SetElementColor(_currentElement.get(), _activeColor);
}

// The click comes last and no member is touched after it, so a handler may call ShowMenu again.
// `_currentElement` is not cleared here, so CurrentIndex still reports the chosen button until the
// menu is shown anew.
void RadialMenu::ChooseHighlighted() {
    Engine::Button* chosen = _currentElement.get();
    if (!chosen)
        return;
    SetElementColor(chosen, _noActiveColor);
    chosen->onClick().Invoke();
}

// Between unit vectors the distance grows with the angle, so nearest means best aligned. For (0.6,
// 0.8) the distance to up is 0.63 and to right 0.89, so up wins. Without directions the result
// would be 0, an invalid index, which is why Highlight checks the count first.
int RadialMenu::CalculateMinimalDistanceIndex(glm::vec2 direction, std::vector<float>& distances) const {
    int nearest = 0;
    for (std::size_t i = 0; i < _directions.size(); ++i) {
        distances[i] = glm::distance(direction, _directions[i]);
        if (distances[i] < distances[nearest])
            nearest = static_cast<int>(i);
    }
    return nearest;
}

// `button` must not be null. A button without an Image is left as it is, and an unchanged colour
// is not set again.
void RadialMenu::SetElementColor(Engine::Button* button, const glm::vec4& color) const {
    auto* image = button->gameObject().GetComponent<Engine::Image>();
    if (image && image->color() != color)
        image->SetColor(color);
}

// The texts are the names by which data sets these fields. The buttons, the directions and the
// highlight are runtime state and are left out.
void RadialMenu::Describe(Engine::TypeBuilder<RadialMenu>& type) {
    type.Base<Engine::Behaviour>()
        .Field("_menuRadius", &RadialMenu::_menuRadius)
        .Field("_activeColor", &RadialMenu::_activeColor)
        .Field("_noActiveColor", &RadialMenu::_noActiveColor);
}
