#pragma once

namespace Engine {

class TypeRegistry;

/// Registers NavMeshAgent, so that scenes and templates can name it.
void RegisterNavigationTypes(TypeRegistry& registry);

} // namespace Engine
