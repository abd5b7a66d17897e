#pragma once

#include <glm/glm.hpp>

#include <string>

namespace Engine {

/// One pointer or key event on its way to the interface's event system (see InterfaceModule::Deliver).
struct InterfaceEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown };

    Kind kind = Kind::PointerMove;
    /// Screen pixels from the lower-left corner (pointer events).
    glm::vec2 position{0.0f};
    /// Which pointer: the mouse, a finger (pointer events).
    int pointerId = 0;
    /// The key's name, as EventSystem::KeyDown takes it (key events).
    std::string key;
};

} // namespace Engine
