#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the rendering types under their class names, so that data files can use them: the components
/// Camera, MeshRenderer, SpriteRenderer, Light and RenderSettings, and the Material record
/// ({"id": "wall", "type": "Material", "color": [...], "texture": "...", "emission": [...], "floats": {...}}).
void RegisterRenderTypes(TypeRegistry& registry);

} // namespace Engine
