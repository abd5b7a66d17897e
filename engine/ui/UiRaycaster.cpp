/*
 * Builds a back-to-front list of live graphics and answers pointer queries by walking it from the
 * end. The list is rebuilt on each call, so nothing is cached between queries. A separate sort
 * orders arbitrary objects by their root canvas.
 */
#include "ui/UiRaycaster.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"

#include <algorithm>
#include <climits>

namespace Engine {

namespace {
int SortingOrderOf(const GameObject& object) {
    const Canvas* canvas = Canvas::RootCanvasOf(object);
    // The lowest possible order puts objects without a canvas at the back.
    return canvas ? canvas->sortingOrder() : INT_MIN;
}
} // namespace

std::vector<Graphic*> UiRaycaster::DrawOrder() {
    std::vector<Graphic*> drawn;
    if (!World::HasCurrent())
        return drawn;
    for (Graphic* graphic : World::Current().FindObjectsOfType<Graphic>())
        if (graphic->isActiveAndEnabled() && graphic->rectTransform() && graphic->canvas())
            drawn.push_back(graphic);
    // Stable: within one sorting order the hierarchy order stays.
    std::stable_sort(drawn.begin(), drawn.end(), [](const Graphic* a, const Graphic* b) {
        // Hierarchy order A, B, C with sorting orders 1, 0, 0 becomes B, C, A; a pointer query
        // then tries A, C, B.
        return a->canvas()->sortingOrder() < b->canvas()->sortingOrder();
    });
    return drawn;
}

bool UiRaycaster::TakesPointer(const Graphic& graphic, const glm::vec2& screenPosition) {
    if (!graphic.raycastTarget())
        return false;
    if (!graphic.rectTransform()->screenRect().Contains(screenPosition))
        return false;
    const GameObject& object = graphic.gameObject();
    // A fully transparent group lets the pointer through to what lies behind, even if it blocks
    // raycasts.
    return CanvasGroup::EffectiveBlocksRaycasts(object) && CanvasGroup::EffectiveAlpha(object) > 0.0f;
}

std::vector<Graphic*> UiRaycaster::RaycastAll(const glm::vec2& screenPosition) {
    std::vector<Graphic*> hits;
    const std::vector<Graphic*> drawn = DrawOrder();
    for (auto graphic = drawn.rbegin(); graphic != drawn.rend(); ++graphic)
        if (TakesPointer(**graphic, screenPosition))
            hits.push_back(*graphic);
    return hits;
}

GameObject* UiRaycaster::Raycast(const glm::vec2& screenPosition) {
    const std::vector<Graphic*> drawn = DrawOrder();
    // Stops at the first hit, which is the same graphic that RaycastAll would list first.
    for (auto graphic = drawn.rbegin(); graphic != drawn.rend(); ++graphic)
        if (TakesPointer(**graphic, screenPosition))
            return &(*graphic)->gameObject();
    return nullptr;
}

void UiRaycaster::SortByCanvas(std::vector<GameObject*>& objects) {
    std::stable_sort(objects.begin(), objects.end(),
                     [](const GameObject* a, const GameObject* b) { return SortingOrderOf(*a) < SortingOrderOf(*b); });
}

} // namespace Engine
