#pragma once

#include "data/TypeRegistry.h"
#include "input/OnScreenControl.h"
#include "ui/IPointerDownHandler.h"
#include "ui/IPointerUpHandler.h"

namespace Engine {

/// A button on the screen that presses its control (a button or key path) while a finger or the mouse is down
/// on it. Only the pointer that pressed it releases it.
class OnScreenButton final : public OnScreenControl, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool isPressed() const { return _pointerId != NO_POINTER; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;

    static void Describe(TypeBuilder<OnScreenButton>& type);

protected:
    InputValue DefaultValue() const override { return InputValue::FromButton(false); }
    void OnControlReleased() override { _pointerId = NO_POINTER; }

private:
    static constexpr int NO_POINTER = -1000000;
    int _pointerId = NO_POINTER;
};

} // namespace Engine
