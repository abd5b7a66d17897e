#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"
#include "ui/IDragHandler.h"
#include "ui/IInitializePotentialDragHandler.h"
#include "ui/IPointerDownHandler.h"
#include "ui/IPointerUpHandler.h"
#include "ui/RectTransform.h"

#include <glm/glm.hpp>

namespace Engine {

/// An area of the screen that turns a finger's movement into a 2-vector for `touchZoneOutputEvent`. It follows
/// the first finger (or the mouse) that goes down on it and ignores others until that one is lifted. While it
/// drags, each movement is sent as pixels × `magnitudeMultiplier`, with an axis negated when its invert flag is
/// set; lifting the finger sends (0, 0). The optional `handleRect` shows where the finger went down (a child
/// element of `containerRect`, anchored at a point) and is hidden while no finger is down.
///
/// Game zones derive from it and override the pointer handlers; `SendOutput` applies the settings for them.
class TouchZone : public Behaviour,
                  public IPointerDownHandler,
                  public IDragHandler,
                  public IPointerUpHandler,
                  public IInitializePotentialDragHandler {
public:
    static constexpr int NO_POINTER = -1000000;

    RectTransform* containerRect() const { return _containerRect.get(); }
    void SetContainerRect(RectTransform* rect) { _containerRect = rect; }
    RectTransform* handleRect() const { return _handleRect.get(); }
    void SetHandleRect(RectTransform* rect) { _handleRect = rect; }
    float magnitudeMultiplier() const { return _magnitudeMultiplier; }
    void SetMagnitudeMultiplier(float multiplier) { _magnitudeMultiplier = multiplier; }
    bool invertXOutputValue() const { return _invertXOutputValue; }
    void SetInvertXOutputValue(bool invert) { _invertXOutputValue = invert; }
    bool invertYOutputValue() const { return _invertYOutputValue; }
    void SetInvertYOutputValue(bool invert) { _invertYOutputValue = invert; }
    SceneEvent<glm::vec2>& touchZoneOutputEvent() { return _touchZoneOutputEvent; }

    /// The pointer being followed, or NO_POINTER.
    int trackedPointerId() const { return _pointerId; }
    bool isTracking() const { return _pointerId != NO_POINTER; }

    /// Hides the handle before the first frame.
    void Start() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;

    static void Describe(TypeBuilder<TouchZone>& type);

protected:
    /// Negates the axes the settings ask for, multiplies by `magnitudeMultiplier` and raises the output event.
    void SendOutput(glm::vec2 value);
    void ShowHandle(glm::vec2 screenPosition);
    void HideHandle();
    void StopTracking() { _pointerId = NO_POINTER; }

private:
    Ref<RectTransform> _containerRect;
    Ref<RectTransform> _handleRect;
    float _magnitudeMultiplier = 1.0f;
    bool _invertXOutputValue = false;
    bool _invertYOutputValue = false;
    SceneEvent<glm::vec2> _touchZoneOutputEvent;
    int _pointerId = NO_POINTER;
};

} // namespace Engine
