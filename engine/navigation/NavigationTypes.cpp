#include "navigation/NavigationTypes.h"

#include "core/World.h"
#include "data/TypeRegistry.h"
#include "navigation/NavMeshAgent.h"
#include "navigation/NavigationWorld.h"

#include <memory>

namespace Engine {

void RegisterNavigationTypes(TypeRegistry& registry) {
    registry.Register<NavMeshAgent>("NavMeshAgent");
}

void InstallNavigation(World& world) {
    world.Install(std::make_unique<NavigationWorld>(world, NavigationSettings::LoadProject()));
}

} // namespace Engine
