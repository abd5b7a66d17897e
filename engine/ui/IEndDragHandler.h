#pragma once

#include "ui/PointerEventData.h"

namespace Engine {

/// Told when a drag that started on its element ends (the pointer comes up).
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

} // namespace Engine
