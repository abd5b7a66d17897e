/*
 * Describes the text's fields and its SetText method by name, building on Graphic's description.
 */
#include "ui/Text.h"

namespace Engine {

void Text::Describe(TypeBuilder<Text>& type) {
    type.Base<Graphic>()
        .Field("text", &Text::_text)
        .Field("fontSize", &Text::_fontSize)
        .Field("alignment", &Text::_alignment)
        .Method("SetText", &Text::SetText);
}

} // namespace Engine
