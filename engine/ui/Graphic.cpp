/*
 * Answers questions about a drawn element by fresh lookups from its object on each call. Only the
 * tinted product is clamped; with no selectable found, the stored colour comes back as it is.
 */
#include "ui/Graphic.h"

#include "core/GameObject.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"

#include <glm/common.hpp>

namespace Engine {

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

glm::vec4 Graphic::shownColor() const {
    const Selectable* owner = gameObject().GetComponentInParent<Selectable>();
    return owner ? glm::clamp(_color * owner->currentTint(), 0.0f, 1.0f) : _color;
}

Canvas* Graphic::canvas() const {
    return Canvas::RootCanvasOf(gameObject());
}

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Base<Behaviour>().Field("color", &Graphic::_color).Field("raycastTarget", &Graphic::_raycastTarget);
}

} // namespace Engine
