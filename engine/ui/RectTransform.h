#pragma once

#include "core/Component.h"
#include "data/TypeRegistry.h"
#include "ui/Rect.h"

#include <glm/glm.hpp>

namespace Engine {

class Canvas;

/// The rectangle of an interface element, placed against the rectangle of its parent element (or of its
/// canvas). Anchors are fractions of the parent's rectangle; the pivot is a fraction of this one;
/// `anchoredPosition` moves the pivot away from the anchor point and `sizeDelta` is the size beyond the
/// anchors' spread, both in canvas units. Rectangles are worked out on demand, so they always follow the
/// current hierarchy and screen size. Interface layout uses these values only, not the Transform's position.
/// A block of a layout can move elsewhere when its canvas is narrow (a phone held upright): while the canvas is
/// less than `narrowWidth` canvas units wide, `narrowAnchoredPosition` stands in for `anchoredPosition`.
class RectTransform final : public Component {
public:
    const glm::vec2& anchorMin() const { return _anchorMin; }
    void SetAnchorMin(const glm::vec2& anchor) { _anchorMin = anchor; }
    const glm::vec2& anchorMax() const { return _anchorMax; }
    void SetAnchorMax(const glm::vec2& anchor) { _anchorMax = anchor; }
    const glm::vec2& pivot() const { return _pivot; }
    void SetPivot(const glm::vec2& pivot) { _pivot = pivot; }
    const glm::vec2& anchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(const glm::vec2& position) { _anchoredPosition = position; }
    const glm::vec2& sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const glm::vec2& size) { _sizeDelta = size; }
    /// 0, the default, keeps the one placement on every canvas.
    float narrowWidth() const { return _narrowWidth; }
    void SetNarrowPlacement(float belowWidth, const glm::vec2& position) {
        _narrowWidth = belowWidth;
        _narrowAnchoredPosition = position;
    }
    /// The anchored position in use on the current canvas.
    glm::vec2 placedPosition() const;

    /// This rectangle relative to its own pivot, in canvas units (the pivot is at (0, 0)).
    Rect rect() const;
    /// This rectangle in the units of its canvas, from the canvas's lower-left corner.
    Rect canvasRect() const;
    /// This rectangle in screen pixels, from the screen's lower-left corner.
    Rect screenRect() const;
    /// Screen pixels per canvas unit for this element (1 when it is on no canvas).
    float scaleFactor() const;

    static void Describe(TypeBuilder<RectTransform>& type);

private:
    Rect ParentCanvasRect() const;
    const Canvas* OutermostCanvas() const;

    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _anchoredPosition{0.0f, 0.0f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};
    float _narrowWidth = 0.0f;
    glm::vec2 _narrowAnchoredPosition{0.0f, 0.0f};
};

} // namespace Engine
