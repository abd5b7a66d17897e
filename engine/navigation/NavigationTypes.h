#pragma once

namespace Engine {

class TypeRegistry;
class World;

/// Registers NavMeshAgent, so that scenes and templates can name it.
void RegisterNavigationTypes(TypeRegistry& registry);

/// Installs the world's navigation, with the project's settings (assets/project/navigation.json).
void InstallNavigation(World& world);

} // namespace Engine
