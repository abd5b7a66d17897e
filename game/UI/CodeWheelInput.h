#pragma once

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "data/TypeRegistry.h"
#include "ui/IDragHandler.h"

namespace Logic {
class CodeLockControlller;
}

namespace UI {

/// Everything that turns one wheel of the code-lock panel, put into the wheel's ChangeVector: a held arrow or key
/// holds it (a step at once, then one every half second), while a drag across the wheel or a notch of the mouse
/// wheel over it gives single steps, each a one-frame turn followed by a released frame.
class CodeWheelInput : public Engine::MonoBehaviour, public Engine::IDragHandler {
public:
    /// +1 turns up, -1 down, 0 lets go. From the on-screen arrows.
    void HoldPointer(int direction) { _pointerDirection = direction; }
    /// The same from the arrow keys or the d-pad, while this wheel is the chosen one.
    void HoldKeys(int direction) { _keyDirection = direction; }
    /// Shows or hides the mark of the wheel that the keys turn.
    void SetChosen(bool chosen);

    void Update() override;
    void OnDisable() override;
    /// Upward drags turn the wheel up, one step per `_dragStep` interface units.
    void OnDrag(const Engine::PointerEventData& eventData) override;

    static void Describe(Engine::TypeBuilder<CodeWheelInput>& type);

private:
    void TakeScroll();
    void Turn(int direction);

    Engine::Ref<Logic::CodeLockControlller> _wheel;
    /// Shown while the keys turn this wheel; may be absent.
    Engine::Ref<Engine::GameObject> _chosenMark;
    /// Interface units of drag per step.
    float _dragStep = 60.0f;

    int _pointerDirection = 0;
    int _keyDirection = 0;
    /// Single steps still to give, signed.
    int _pendingSteps = 0;
    /// Whether the last frame gave a single step, so that this one must be a released frame.
    bool _stepped = false;
    float _dragDistance = 0.0f;
};

} // namespace UI
