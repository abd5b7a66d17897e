/*
 * Resolves an element's rectangle by recursion up the hierarchy: canvasRect asks ParentCanvasRect,
 * which calls canvasRect on the nearest ancestor with a RectTransform, until a root canvas or the
 * screen size ends the climb. The local and screen rectangles are derived from that result.
 * Nothing is cached, so each query costs more the deeper the element sits.
 */
#include "ui/RectTransform.h"

#include "core/GameObject.h"
#include "ui/Canvas.h"

namespace Engine {

Rect RectTransform::canvasRect() const {
    // On a root canvas's own object the anchors, pivot and size here are ignored.
    if (const Canvas* canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return canvas->rect();
    const Rect parent = ParentCanvasRect();
    const glm::vec2 anchorLow = parent.min() + _anchorMin * parent.size();
    const glm::vec2 anchorHigh = parent.min() + _anchorMax * parent.size();
    // With anchors 0 and 1 across an 800 wide parent, a sizeDelta of -20 gives a width of 780; at
    // pivot 0.5 and no offset the left edge is 400 - 390 = 10.
    const glm::vec2 size = anchorHigh - anchorLow + _sizeDelta;
    const glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * _pivot + placedPosition();
    const glm::vec2 low = pivotPoint - _pivot * size;
    return {low.x, low.y, size.x, size.y};
}

glm::vec2 RectTransform::placedPosition() const {
    if (_narrowWidth <= 0.0f)
        return _anchoredPosition;
    const Canvas* canvas = OutermostCanvas();
    // Strictly less: a canvas exactly _narrowWidth wide keeps the normal position, as does an
    // element on no canvas.
    const bool narrow = canvas && canvas->rect().width < _narrowWidth;
    return narrow ? _narrowAnchoredPosition : _anchoredPosition;
}

Rect RectTransform::rect() const {
    const Rect placed = canvasRect();
    return {-_pivot.x * placed.width, -_pivot.y * placed.height, placed.width, placed.height};
}

Rect RectTransform::screenRect() const {
    return canvasRect().Scaled(scaleFactor());
}

float RectTransform::scaleFactor() const {
    const Canvas* canvas = OutermostCanvas();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

Rect RectTransform::ParentCanvasRect() const {
    // Ancestors with neither component are skipped, so plain grouping objects don't affect layout.
    for (const GameObject* node = gameObject().parent(); node; node = node->parent()) {
        if (const Canvas* canvas = node->GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
            return canvas->rect();
        if (const RectTransform* parent = node->GetComponent<RectTransform>())
            return parent->canvasRect();
    }
    const glm::vec2 screen = Canvas::screenSize();
    return {0.0f, 0.0f, screen.x, screen.y};
}

const Canvas* RectTransform::OutermostCanvas() const {
    const Canvas* outermost = nullptr;
    // Starts at this object and keeps overwriting, so the canvas highest up wins over nested ones.
    for (const GameObject* node = &gameObject(); node; node = node->parent())
        if (const Canvas* canvas = node->GetComponent<Canvas>())
            outermost = canvas;
    return outermost;
}

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
    type.Base<Component>()
        .Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("pivot", &RectTransform::_pivot)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("sizeDelta", &RectTransform::_sizeDelta)
        .Field("narrowWidth", &RectTransform::_narrowWidth)
        .Field("narrowAnchoredPosition", &RectTransform::_narrowAnchoredPosition);
}

} // namespace Engine
