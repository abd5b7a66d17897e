#pragma once

#include <cstddef>

namespace Engine {

/// The engine's modules, each with one slot in a world. A world runs them at their fixed points of the frame
/// (see World::Tick); the order here is the order an application creates them in. The asset database, the
/// preference store and the quality levels come first, so everything made after them may use them, and they go
/// last; they do no work of their own in the frame.
enum class ModuleSlot {
    Assets,
    Preferences,
    Quality,
    Input,
    Interface,
    Audio,
    Physics,
    Navigation,
    Animation,
    Visibility,
    Render,
    COUNT
};

constexpr std::size_t MODULE_SLOT_COUNT = static_cast<std::size_t>(ModuleSlot::COUNT);

/// A part of the engine owned by one world and stepped by it once a frame. A module type names its slot with
/// `static constexpr ModuleSlot SLOT`, so `World::Find<T>()` finds it. Modules are destroyed after every scene
/// object, newest first.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    /// This module's work for the frame, at its point in World::Tick (none for modules that only hold state).
    virtual void Step() {}
};

} // namespace Engine
