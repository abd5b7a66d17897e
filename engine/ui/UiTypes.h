#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the interface components (RectTransform, Canvas, CanvasGroup, Image, Text, Selectable, Button, Slider,
/// Toggle, ToggleGroup, GridLayoutGroup, EventSystem) under their class names, so scene files can use them.
void RegisterUiTypes(TypeRegistry& registry);

} // namespace Engine
