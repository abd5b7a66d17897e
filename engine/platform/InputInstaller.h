#pragma once

namespace Engine {

class InputSystem;
class World;

/// Gives a world its input: the Input module, with the interface (InterfaceInput) hearing each frame's events
/// right after the devices. Returns the installed module, owned by the world.
class InputInstaller {
public:
    static InputSystem& Install(World& world);
};

} // namespace Engine
