#include "ui/Graphic.h"

#include "core/GameObject.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return Canvas::RootCanvasOf(gameObject());
}

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Base<Behaviour>().Field("color", &Graphic::_color).Field("raycastTarget", &Graphic::_raycastTarget);
}

} // namespace Engine
