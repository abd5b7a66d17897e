#pragma once

#include "ui/MoveDirection.h"

#include <glm/glm.hpp>

namespace Engine {

/// One pointer or navigation event on its way to the interface's event system (see InterfaceModule::Deliver).
struct InterfaceEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Navigate, SelectNext, Submit, Cancel };

    Kind kind = Kind::PointerMove;
    /// Screen pixels from the lower-left corner (pointer events).
    glm::vec2 position{0.0f};
    /// Which pointer: the mouse, a finger (pointer events).
    int pointerId = 0;
    /// Navigate.
    MoveDirection direction = MoveDirection::Up;
};

} // namespace Engine
