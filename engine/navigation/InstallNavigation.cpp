/*
 * Creates the navigation module for a world that then owns it, so the reference must not outlive
 * that world.
 */
#include "navigation/InstallNavigation.h"

#include "core/World.h"
#include "navigation/NavigationWorld.h"

#include <memory>

namespace Engine {

NavigationWorld& InstallNavigation(World& world) {
    return world.Install(std::make_unique<NavigationWorld>(world, NavigationSettings::LoadProject()));
}

} // namespace Engine
