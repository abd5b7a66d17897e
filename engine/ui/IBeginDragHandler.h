#pragma once

#include "ui/PointerEventData.h"

namespace Engine {

/// Told when a pointer held down on its element starts to drag.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

} // namespace Engine
