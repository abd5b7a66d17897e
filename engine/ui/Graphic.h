#pragma once

#include "core/Behaviour.h"
#include "data/TypeRegistry.h"

#include <glm/glm.hpp>

namespace Engine {

class Canvas;
class RectTransform;

/// Something drawn on a canvas (a picture or a text). Graphics are what pointers hit: an enabled graphic with
/// `raycastTarget` on an active object takes the pointer inside its rectangle, and the event goes to the
/// handlers on its object or above it. A fully transparent colour still takes pointers (an invisible touch area).
class Graphic : public Behaviour {
public:
    /// Linear RGBA, 0..1.
    const glm::vec4& color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    /// The colour it is drawn in: its own times the state tint of the nearest selectable at or above it (a
    /// button's label dims with its button), clamped to 0..1.
    glm::vec4 shownColor() const;
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    /// The element's rectangle, or null when its object has no RectTransform.
    RectTransform* rectTransform() const;
    /// The canvas that draws it, or null (then it is neither drawn nor hit).
    Canvas* canvas() const;

    static void Describe(TypeBuilder<Graphic>& type);

protected:
    Graphic() = default;

private:
    glm::vec4 _color{1.0f, 1.0f, 1.0f, 1.0f};
    bool _raycastTarget = true;
};

} // namespace Engine
