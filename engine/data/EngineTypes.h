#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the engine's own reflected types: GameObject (SetActive), Component, Behaviour (SetEnabled),
/// Transform, Template, ModelAsset (with the loader for .glb and .gltf files), ModelNodes and ModelMeshFilter, so that
/// data can name them and scene events can call them.
void RegisterEngineTypes(TypeRegistry& registry);

} // namespace Engine
