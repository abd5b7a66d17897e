#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "ui/IPointerDownHandler.h"
#include "ui/IPointerUpHandler.h"

namespace UI {

class CodeWheelInput;

/// An arrow above or below a wheel of the code-lock panel: turns the wheel while a pointer holds it down.
class CodeWheelArrow : public Engine::MonoBehaviour,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler {
public:
    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;
    /// A panel closed under a held finger must not leave the wheel turning.
    void OnDisable() override;

    static void Describe(Engine::TypeBuilder<CodeWheelArrow>& type);

private:
    Engine::Ref<CodeWheelInput> _wheelInput;
    /// +1 for the arrow above the wheel, -1 for the one below.
    int _direction = 1;
    bool _held = false;
};

} // namespace UI
