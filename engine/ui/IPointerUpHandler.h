#pragma once

#include "ui/PointerEventData.h"

namespace Engine {

/// Told when a pointer that went down on its element comes up, wherever that happens.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

} // namespace Engine
