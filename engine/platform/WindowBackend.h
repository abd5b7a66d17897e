#pragma once

#include "platform/InterfaceInput.h"
#include "platform/PlatformBackend.h"

#include <chrono>
#include <filesystem>
#include <memory>

namespace Engine {

class Window;

/// A real window: SDL's events feed the input devices and the interface, and each frame lasts the real time it took.
class WindowBackend : public PlatformBackend {
public:
    explicit WindowBackend(Window& window);
    ~WindowBackend() override;

    /// Holds the pointer as the game's cursor lock asks (Cursor), then takes the window's events.
    bool PumpEvents() override;
    double FrameSeconds() override;

    /// Adds the gamepad mappings of a file in SDL's controller-database format (lines of
    /// "GUID,name,a:b0,...,platform:Linux,"); later files override earlier ones. A missing file adds none and is
    /// not an error. Returns how many pads were new to SDL (a known pad's line replaces its mapping uncounted).
    static int LoadGamepadMappings(const std::filesystem::path& file);

private:
    struct Gamepads;

    void ApplyPointerLock();

    Window& _window;
    InterfaceInput _interface;
    std::unique_ptr<Gamepads> _gamepads;
    std::chrono::steady_clock::time_point _lastFrame;
    bool _started = false;
    bool _holdingPointer = false;
    bool _reportedPointerLock = false;
};

} // namespace Engine
