/*
 * Ties the text name "NavMeshAgent" to the C++ class in the given registry.
 */
#include "navigation/NavigationTypes.h"

#include "data/TypeRegistry.h"
#include "navigation/NavMeshAgent.h"

namespace Engine {

void RegisterNavigationTypes(TypeRegistry& registry) {
    registry.Register<NavMeshAgent>("NavMeshAgent");
}

} // namespace Engine
