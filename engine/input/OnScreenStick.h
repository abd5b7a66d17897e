#pragma once

#include "data/TypeRegistry.h"
#include "input/OnScreenControl.h"
#include "ui/IDragHandler.h"
#include "ui/IInitializePotentialDragHandler.h"
#include "ui/IPointerDownHandler.h"
#include "ui/IPointerUpHandler.h"

#include <glm/glm.hpp>

namespace Engine {

/// A stick on the screen: the finger that went down on it drags the element away from its resting place by at
/// most `movementRange` (canvas units), and the control (a 2-vector path such as "<Gamepad>/leftStick") gets the
/// offset divided by the range, each axis -1..1. Lifting the finger puts the element and the control back at rest.
class OnScreenStick final : public OnScreenControl,
                            public IPointerDownHandler,
                            public IDragHandler,
                            public IPointerUpHandler,
                            public IInitializePotentialDragHandler {
public:
    float movementRange() const { return _movementRange; }
    void SetMovementRange(float range) { _movementRange = range; }
    bool isHeld() const { return _pointerId != NO_POINTER; }

    void Start() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;

    static void Describe(TypeBuilder<OnScreenStick>& type);

protected:
    InputValue DefaultValue() const override { return InputValue::FromVector2({0.0f, 0.0f}); }
    void OnControlReleased() override;

private:
    static constexpr int NO_POINTER = -1000000;
    void Rest();

    float _movementRange = 50.0f;
    glm::vec2 _restPosition{0.0f};
    bool _restKnown = false;
    glm::vec2 _pressPosition{0.0f};
    int _pointerId = NO_POINTER;
};

} // namespace Engine
