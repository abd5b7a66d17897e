/*
 * Turns a font size in reference pixels into the size drawn on screen, and registers the text's
 * fields.
 */
#include "ui/Text.h"

#include "ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

int Text::pixelSize() const {
    if (_fontSize <= 0)
        return 0;
    const RectTransform* box = rectTransform();
    const float scale = box ? box->scaleFactor() : 1.0f;
    // Font size 14 at scale 0.5 gives 7, which is raised to 18; 40 at 0.75 gives 30.
    return std::max(MIN_PIXEL_SIZE, static_cast<int>(std::lround(static_cast<float>(_fontSize) * scale)));
}

void Text::Describe(TypeBuilder<Text>& type) {
    type.Base<Graphic>()
        .Field("text", &Text::_text)
        .Field("fontSize", &Text::_fontSize)
        .Field("alignment", &Text::_alignment)
        .Method("SetText", &Text::SetText);
}

} // namespace Engine
