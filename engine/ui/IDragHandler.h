#pragma once

#include "ui/PointerEventData.h"

namespace Engine {

/// Told on every movement of a pointer dragging from its element.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

} // namespace Engine
