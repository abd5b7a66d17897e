#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the input components (PlayerInput, OnScreenControl, OnScreenButton, OnScreenStick, TouchZone) and
/// the InputActionAsset type under their class names, and the asset database's loader for action assets
/// ("input/PlayerInputActions.json").
void RegisterInputTypes(TypeRegistry& registry);

} // namespace Engine
