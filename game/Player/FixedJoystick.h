#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"
#include "ui/IDragHandler.h"
#include "ui/IInitializePotentialDragHandler.h"
#include "ui/IPointerDownHandler.h"
#include "ui/IPointerUpHandler.h"

#include <glm/glm.hpp>

namespace Engine {
class RectTransform;
}

namespace Player {

/// The move stick of the touch controls, fixed in place: the finger that goes down on its background pushes the
/// handle away from the background's centre, and the output gets the offset as a fraction of the background's
/// half size (each axis -1..1, at most length 1; below `DeadZone` it is zero). Lifting the finger, or hiding the
/// stick, centres the handle and sends (0, 0).
class FixedJoystick : public Engine::MonoBehaviour,
                      public Engine::IPointerDownHandler,
                      public Engine::IDragHandler,
                      public Engine::IPointerUpHandler,
                      public Engine::IInitializePotentialDragHandler {
public:
    /// How far the handle travels, as a fraction of the background's half size.
    float HandleRange = 1.0f;
    /// Output lengths below this count as zero.
    float DeadZone = 0.0f;
    Engine::SceneEvent<glm::vec2> OutputEvent;

    /// The fixed base the handle moves over; its rectangle sets the stick's reach.
    void SetBackground(Engine::RectTransform* background) { _background = background; }
    /// A child of the background anchored at its centre.
    void SetHandle(Engine::RectTransform* handle) { _handle = handle; }

    float Horizontal() const { return _input.x; }
    float Vertical() const { return _input.y; }
    glm::vec2 Direction() const { return _input; }

    void OnDisable() override;
    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;

    static void Describe(Engine::TypeBuilder<FixedJoystick>& type);

private:
    static constexpr int NO_POINTER = -1000000;

    void Follow(glm::vec2 screenPosition);
    void Release();
    void PlaceHandle(glm::vec2 canvasOffset);

    Engine::Ref<Engine::RectTransform> _background;
    Engine::Ref<Engine::RectTransform> _handle;
    glm::vec2 _input{0.0f};
    int _pointerId = NO_POINTER;
};

} // namespace Player
