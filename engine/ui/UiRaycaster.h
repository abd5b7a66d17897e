#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

class GameObject;
class Graphic;

/// Which interface element lies where, in plain arithmetic over the live graphics of the running world.
/// Draw order: canvases by `sortingOrder` (higher on top), canvases of equal order and the elements within a
/// canvas in hierarchy order (later siblings and children on top of what comes before them).
class UiRaycaster {
public:
    /// Every enabled graphic on an active object with a rectangle and a canvas, back to front.
    static std::vector<Graphic*> DrawOrder();
    /// The graphics under `screenPosition` that take pointers, top first: raycast targets whose CanvasGroups
    /// block pointers and leave them visible (opacity above 0).
    static std::vector<Graphic*> RaycastAll(const glm::vec2& screenPosition);
    /// The object of the top-most graphic under `screenPosition`, or null.
    static GameObject* Raycast(const glm::vec2& screenPosition);
    /// Sorts objects into draw order (back to front) by their root canvases; objects on no canvas go first.
    /// `objects` must be in hierarchy order already, as FindObjectsOfType returns them.
    static void SortByCanvas(std::vector<GameObject*>& objects);

private:
    static bool TakesPointer(const Graphic& graphic, const glm::vec2& screenPosition);
};

} // namespace Engine
