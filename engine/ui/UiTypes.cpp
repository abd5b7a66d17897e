/*
 * Registers the interface types under fixed names in one pass, ordered so that a type comes after
 * those its description refers to.
 */
#include "ui/UiTypes.h"

#include "data/TypeRegistry.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/EventSystem.h"
#include "ui/Graphic.h"
#include "ui/GridLayoutGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/SelectableTheme.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Toggle.h"
#include "ui/ToggleGroup.h"

namespace Engine {

// Scene files refer to these strings, so changing one breaks data that uses the old name.
void RegisterUiTypes(TypeRegistry& registry) {
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasGroup>("CanvasGroup");
    // Bases before the types that name them.
    registry.Register<Graphic>("Graphic");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    // An asset rather than a component, but registered the same way.
    registry.Register<SelectableTheme>("SelectableTheme");
    // Slider and Toggle name this as their base, so it precedes both.
    registry.Register<Selectable>("Selectable");
    registry.Register<Button>("Button");
    registry.Register<Slider>("Slider");
    // Toggle has a field that refers to a group.
    registry.Register<ToggleGroup>("ToggleGroup");
    registry.Register<Toggle>("Toggle");
    registry.Register<GridLayoutGroup>("GridLayoutGroup");
    registry.Register<EventSystem>("EventSystem");
}

} // namespace Engine
