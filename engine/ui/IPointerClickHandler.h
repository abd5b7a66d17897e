#pragma once

#include "ui/PointerEventData.h"

namespace Engine {

/// Told when a pointer went down and came up on its element.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

} // namespace Engine
