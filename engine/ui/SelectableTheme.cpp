/*
 * Keeps one tint per state and maps states to tints in a single switch, which reading and writing
 * share.
 */
#include "ui/SelectableTheme.h"

namespace Engine {

glm::vec4& SelectableTheme::Slot(State state) {
    switch (state) {
    case State::Highlighted:
        return _highlightedColor;
    case State::Pressed:
        return _pressedColor;
    case State::Disabled:
        return _disabledColor;
    case State::Normal:
        break;
    }
    // Normal, and a value outside the enum, end here.
    return _normalColor;
}

const glm::vec4& SelectableTheme::ColorOf(State state) const {
    // Slot is non-const, so the cast lets the const reader reuse it; nothing is written through
    // it.
    return const_cast<SelectableTheme*>(this)->Slot(state);
}

void SelectableTheme::SetColor(State state, const glm::vec4& color) {
    Slot(state) = color;
}

void SelectableTheme::Describe(TypeBuilder<SelectableTheme>& type) {
    type.Field("normalColor", &SelectableTheme::_normalColor)
        .Field("highlightedColor", &SelectableTheme::_highlightedColor)
        .Field("pressedColor", &SelectableTheme::_pressedColor)
        .Field("disabledColor", &SelectableTheme::_disabledColor);
}

} // namespace Engine
