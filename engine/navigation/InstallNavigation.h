#pragma once

namespace Engine {

class NavigationWorld;
class World;

/// Gives a world its navigation module, with the project's settings (assets/project/navigation.json), in the
/// Navigation slot. Call it where the world's other modules are made, before a scene loads. Returns the installed
/// module, owned by the world.
NavigationWorld& InstallNavigation(World& world);

} // namespace Engine
