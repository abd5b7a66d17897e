/*
 * Turns pointer positions, navigation steps and direct calls into a bounded value and shows that
 * value through the anchors of two rectangles. After Awake, value changes go through Set, which
 * clamps, stores, redraws and then notifies. Pointer input first becomes a fraction of the drag
 * area, while a navigation step adds to the value directly. The axis and the reversed flag, both
 * derived from the direction, are shared by input and drawing, so the two stay in agreement.
 */
#include "ui/Slider.h"

#include "core/GameObject.h"
#include "ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Slider::SetMinValue(float value) {
    _minValue = value;
    Set(_value, true);
    // Set returns early when the value still fits, but its place between the bounds has moved: 5
    // is halfway in 0..10 and a quarter of the way in 0..20. So the redraw is needed here as well.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. Swapped bounds work, since both differences change sign:
    // 3 between 10 and 0 gives -7 / -10 = 0.7.
    if (_maxValue == _minValue)
        return 0.0f;
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    const float fraction = std::clamp(normalized, 0.0f, 1.0f);
    // With whole numbers the result is rounded in Set: 0.5 of 0..5 is 2.5, which becomes 3.
    Set(_minValue + (_maxValue - _minValue) * fraction, true);
}

void Slider::SetFillRect(RectTransform* fill) {
    _fillRect = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handleRect = handle;
    UpdateVisuals();
}

float Slider::ClampValue(float value) const {
    // The bounds may be given in either order, while std::clamp requires low not to exceed high.
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    float clamped = std::clamp(value, low, high);
    // Rounding can leave the range, hence the second clamp: with bounds 0..2.6, 2.6 rounds to 3
    // and comes back to 2.6.
    if (_wholeNumbers)
        clamped = std::clamp(std::round(clamped), low, high);
    return clamped;
}

void Slider::Set(float value, bool notify) {
    // NaN would pass through the clamp and, being unequal to everything, would be stored and
    // announced as a change.
    if (std::isnan(value))
        return;
    const float clamped = ClampValue(value);
    if (clamped == _value)
        return;
    _value = clamped;
    // Redrawn before the event, so listeners find the value and the rectangles already up to date.
    UpdateVisuals();
    if (notify)
        _onValueChanged.Invoke(_value);
}

// Data files set the fields directly; bring the value into range once they are read.
void Slider::Awake() {
    // Written directly instead of through Set, so correcting loaded data raises no event.
    _value = ClampValue(_value);
    UpdateVisuals();
}

// The result indexes vector components: 0 is x, 1 is y.
int Slider::axis() const {
    return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
}

float Slider::stepSize() const {
    return _wholeNumbers ? 1.0f : (_maxValue - _minValue) * 0.1f;
}

// Anchors are fractions of the parent. For 3 in 0..10 the position is 0.3, or 0.7 when reversed;
// the fill then spans 0..0.3 or 0.7..1, so it grows from the start side either way.
void Slider::UpdateVisuals() {
    const float position = reversed() ? 1.0f - normalizedValue() : normalizedValue();
    const int along = axis();
    if (RectTransform* fill = _fillRect.get()) {
        glm::vec2 low(0.0f);
        glm::vec2 high(1.0f);
        if (reversed())
            low[along] = position;
        else
            high[along] = position;
        fill->SetAnchorMin(low);
        fill->SetAnchorMax(high);
    }
    if (RectTransform* handle = _handleRect.get()) {
        glm::vec2 low(0.0f);
        glm::vec2 high(1.0f);
        // Equal anchors along the axis pin the handle to one point; across the axis it keeps the
        // full 0..1 span.
        low[along] = position;
        high[along] = position;
        handle->SetAnchorMin(low);
        handle->SetAnchorMax(high);
    }
}

// The handle and the fill move inside their parent's rectangle; without either, the slider's own.
Rect Slider::DragArea() const {
    for (const RectTransform* part : {_handleRect.get(), _fillRect.get()}) {
        if (!part)
            continue;
        if (const GameObject* parent = part->gameObject().parent())
            if (const RectTransform* area = parent->GetComponent<RectTransform>())
                return area->screenRect();
    }
    const RectTransform* own = rectTransform();
    return own ? own->screenRect() : Rect{};
}

void Slider::UpdateFromPointer(const glm::vec2& screenPosition) {
    const Rect area = DragArea();
    const int along = axis();
    const float length = area.size()[along];
    // An area without length has no position to read, and dividing by it would fail, so the value
    // stays.
    if (length <= 0.0f)
        return;
    // For an area starting at 100 with length 200, a pointer at 160 and a grab offset of 10 give
    // (160 - 10 - 100) / 200 = 0.25, or 0.75 when reversed.
    const float fraction = std::clamp((screenPosition[along] - _grabOffset - area.min()[along]) / length, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable())
        return;
    // Cleared on each accepted press, otherwise a press beside the handle would still use the
    // offset of an earlier grab.
    _grabOffset = 0.0f;
    if (const RectTransform* handle = _handleRect.get()) {
        const Rect handleArea = handle->screenRect();
        if (handleArea.Contains(eventData.position)) {
            // A press on the handle records the distance from its centre and leaves the value
            // alone until a drag arrives.
            _grabOffset = eventData.position[axis()] - handleArea.center()[axis()];
            return;
        }
    }
    UpdateFromPointer(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    if (IsInteractable())
        UpdateFromPointer(eventData.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

bool Slider::HandleMove(MoveDirection direction) {
    const bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
    // Steps across the axis are not consumed, so they can still move the selection on.
    if (!IsInteractable() || horizontal != (axis() == 0))
        return false;
    // An explicit neighbour in this direction takes precedence over changing the value.
    if (navigation() == NavigationMode::Explicit && FindSelectableOnMove(direction))
        return false;
    const bool towardsEnd = direction == MoveDirection::Right || direction == MoveDirection::Up;
    // Reversal flips the meaning of the step: Left on a RightToLeft slider gives false != true, an
    // increase.
    const bool increase = towardsEnd != reversed();
    Set(_value + (increase ? stepSize() : -stepSize()), true);
    // The step counts as used even when the value is already at its bound, so the selection stays
    // here.
    return true;
}

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Base<Selectable>()
        .Field("minValue", &Slider::_minValue)
        .Field("maxValue", &Slider::_maxValue)
        .Field("value", &Slider::_value)
        .Field("wholeNumbers", &Slider::_wholeNumbers)
        .Field("direction", &Slider::_direction)
        .Field("onValueChanged", &Slider::_onValueChanged)
        .Field("fillRect", &Slider::_fillRect)
        .Field("handleRect", &Slider::_handleRect)
        .Method("SetValue", &Slider::SetValue)
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

} // namespace Engine
