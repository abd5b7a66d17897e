#pragma once

#include <string>

namespace Engine {

enum class WindowMode {
    Windowed,
    /// A borderless window covering the desktop, at the desktop's resolution.
    BorderlessFullscreen,
    /// The display switched to the window's size.
    Fullscreen,
};

enum class VsyncMode {
    Off,
    On,
    /// Waits for the display unless the frame is late; falls back to On where the system lacks it.
    Adaptive,
};

/// How a Window is opened.
struct WindowSettings {
    std::string title = "Game";
    /// Pixels; ignored by BorderlessFullscreen.
    int width = 1280;
    int height = 720;
    WindowMode mode = WindowMode::Windowed;
    VsyncMode vsync = VsyncMode::On;
    bool resizable = true;
};

} // namespace Engine
