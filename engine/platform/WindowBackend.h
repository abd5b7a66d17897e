#pragma once

#include "platform/PlatformBackend.h"

#include <glm/vec2.hpp>

#include <chrono>
#include <filesystem>
#include <memory>

union SDL_Event;

namespace Engine {

class InputSystem;
class Window;

/// A real window: SDL's events become raw input events in the input module's frame queue (and so reach the devices
/// and the interface at the start of the next frame), and each frame lasts the real time it took.
class WindowBackend : public PlatformBackend {
public:
    /// Both must outlive the backend.
    WindowBackend(Window& window, InputSystem& input);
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
    /// One SDL event to the input queue (or the window, or the gamepads): one small translator per kind.
    void Translate(const SDL_Event& event);
    glm::vec2 ScreenPoint(int x, int y) const;

    Window& _window;
    InputSystem& _input;
    std::unique_ptr<Gamepads> _gamepads;
    std::chrono::steady_clock::time_point _lastFrame;
    bool _started = false;
    bool _holdingPointer = false;
    bool _reportedPointerLock = false;
};

} // namespace Engine
