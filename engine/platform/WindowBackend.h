#pragma once

#include "platform/InterfaceInput.h"
#include "platform/PlatformBackend.h"

#include <chrono>
#include <memory>

namespace Engine {

class Window;

/// A real window: SDL's events feed the input devices and the interface, and each frame lasts the real time it took.
class WindowBackend : public PlatformBackend {
public:
    explicit WindowBackend(Window& window);
    ~WindowBackend() override;

    bool PumpEvents() override;
    double FrameSeconds() override;

private:
    struct Gamepads;

    Window& _window;
    InterfaceInput _interface;
    std::unique_ptr<Gamepads> _gamepads;
    std::chrono::steady_clock::time_point _lastFrame;
    bool _started = false;
};

} // namespace Engine
