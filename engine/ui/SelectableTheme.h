#pragma once

#include "data/Asset.h"
#include "data/TypeRegistry.h"

#include <glm/glm.hpp>

namespace Engine {

/// How a selectable shows its state: one tint per state, multiplied into the colours of the selectable's graphics
/// (its own and its label's). A record of a data file ("data/ui_theme.json#menu") shared by every selectable that
/// names it; owned by the AssetDatabase. Colours are linear RGBA; a component above 1 brightens, and the drawn
/// colour is clamped to 0..1.
class SelectableTheme final : public Asset {
public:
    enum class State {
        Normal,
        /// Selected by keyboard or gamepad navigation, or the last one pressed.
        Highlighted,
        /// A pointer that went down on it is held.
        Pressed,
        /// Not interactable (its own switch, a CanvasGroup above, or an inactive object).
        Disabled,
    };

    SelectableTheme() = default;

    /// The tint of a state.
    const glm::vec4& ColorOf(State state) const;
    void SetColor(State state, const glm::vec4& color);

    static void Describe(TypeBuilder<SelectableTheme>& type);

private:
    glm::vec4& Slot(State state);

    glm::vec4 _normalColor{1.0f};
    glm::vec4 _highlightedColor{1.0f};
    glm::vec4 _pressedColor{1.0f};
    glm::vec4 _disabledColor{1.0f};
};

} // namespace Engine
