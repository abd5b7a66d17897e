#pragma once

#include "ui/PointerEventData.h"

namespace Engine {

/// Told when a pointer goes down on an element that can be dragged, before any movement; may clear
/// `useDragThreshold` so that the drag follows the pointer from the first pixel (sliders).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

} // namespace Engine
