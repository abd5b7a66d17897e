#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the engine's own reflected types: GameObject (SetActive), Component, Behaviour (SetEnabled),
/// Transform and Template, so that data can name them and scene events can call them.
void RegisterEngineTypes(TypeRegistry& registry);

} // namespace Engine
