#pragma once

#include "core/Ref.h"
#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"
#include "ui/IDragHandler.h"
#include "ui/IInitializePotentialDragHandler.h"
#include "ui/Rect.h"
#include "ui/Selectable.h"

namespace Engine {

class RectTransform;

/// A value between `minValue` and `maxValue` chosen by pressing or dragging along the slider, or by
/// navigation steps along its axis while it is selected. `onValueChanged` is raised with the new value each time
/// the value changes (not when a change is refused or clamped to the same value, and never by
/// SetValueWithoutNotify). The slider places its fill and handle rectangles to show the value.
class Slider final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue() const { return _minValue; }
    void SetMinValue(float value);
    float maxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    /// Values are rounded to whole numbers (for whole-numbered bounds).
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    Direction direction() const { return _direction; }
    void SetDirection(Direction direction);

    float value() const { return _value; }
    /// Clamps (and rounds) the value, and raises `onValueChanged` when it changed.
    void SetValue(float value);
    /// Clamps and shows the value without raising `onValueChanged` (loading settings).
    void SetValueWithoutNotify(float value);
    /// The value as 0..1 between the bounds (0 when the bounds are equal).
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);
    SceneEvent<float>& onValueChanged() { return _onValueChanged; }

    /// The rectangle stretched from the start to the value, and the handle placed at the value; either may be unset.
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    void Awake() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    bool HandleMove(MoveDirection direction) override;

    static void Describe(TypeBuilder<Slider>& type);

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateFromPointer(const glm::vec2& screenPosition);
    Rect DragArea() const;
    int axis() const;
    bool reversed() const;
    float stepSize() const;

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    SceneEvent<float> _onValueChanged;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    // Where on the handle the pointer took hold, so that grabbing the handle does not make it jump.
    float _grabOffset = 0.0f;
};

} // namespace Engine
