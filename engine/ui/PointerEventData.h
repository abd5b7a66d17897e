#pragma once

#include <glm/glm.hpp>

namespace Engine {

/// One pointer (mouse button or finger) as the event system delivers it; positions in screen pixels from the
/// lower-left corner.
struct PointerEventData {
    /// Where the pointer is now.
    glm::vec2 position{0.0f};
    /// Movement since the pointer's previous event.
    glm::vec2 delta{0.0f};
    /// 0 for the mouse or the first finger; further fingers count up.
    int pointerId = 0;
    /// Where the pointer went down.
    glm::vec2 pressPosition{0.0f};
    /// While the pointer moves with the button held: whether a drag must first travel the event system's
    /// threshold. A handler of IInitializePotentialDragHandler may clear it to follow every movement.
    bool useDragThreshold = true;
};

} // namespace Engine
