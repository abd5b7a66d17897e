#pragma once

#include "ui/PointerEventData.h"

namespace Engine {

/// A component that reacts when a pointer goes down on its element (or on an element below it).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

} // namespace Engine
