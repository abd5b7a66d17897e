#pragma once

#include "core/Event.h"
#include "render/Bitmap.h"
#include "render/WindowSettings.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace Engine {

/// The game's window with its OpenGL 3.3 core context, made current on creation (SDL2 underneath). Works under a
/// virtual X server and with SDL's "offscreen" video driver. One window at a time; everything that draws
/// (the Renderer) must be destroyed before it.
class Window {
public:
    /// Whether a window can be opened at all here (a video driver starts); safe to call without a display.
    static bool DisplayAvailable();
    /// Opens the window; null with `error` set when no window or no OpenGL 3.3 context can be made.
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The drawable area in pixels.
    glm::ivec2 size() const { return _size; }
    WindowMode mode() const { return _mode; }
    /// Whether the window receives the keyboard and the pointer.
    bool hasFocus() const;
    /// The vsync actually in effect (Adaptive may have fallen back to On).
    VsyncMode vsync() const { return _vsync; }

    /// Whether the window's own buffer has a depth buffer and encodes linear colours for display, so a picture at
    /// window size can be drawn straight into it.
    bool drawsDirectly() const { return _drawsDirectly; }

    /// Windowed size in pixels; the new size is reported through `resized`.
    void SetSize(int width, int height);
    /// False, having logged why, when the system refuses the mode.
    bool SetMode(WindowMode mode);
    void SetVsync(VsyncMode vsync);

    /// Shows the frame drawn since the last swap.
    void SwapBuffers();
    /// Waits until everything asked of the graphics card so far is done (for timing frames).
    void WaitForDrawing() const;
    /// The frame drawn so far (before SwapBuffers), rows from the top.
    Bitmap ReadPixels() const;
    /// Writes ReadPixels() as a PNG; false, having logged why, when it cannot.
    bool SavePng(const std::filesystem::path& file) const;

    /// For an event loop kept elsewhere: takes note of this window's size changes. True when the event was a window
    /// event of this window.
    bool HandleEvent(const SDL_Event& event);
    /// For programs without an event loop of their own: takes every pending event. False once closing was asked.
    bool PumpEvents();
    /// Asks the system for the drawable size; raises `resized` when it changed. True when it changed.
    bool RefreshSize();

    /// The new drawable size in pixels.
    Event<int, int> resized;

    std::uint32_t id() const;

private:
    Window(SDL_Window* window, void* context, const WindowSettings& settings);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    glm::ivec2 _size{0};
    WindowMode _mode = WindowMode::Windowed;
    VsyncMode _vsync = VsyncMode::On;
    bool _drawsDirectly = false;
};

} // namespace Engine
