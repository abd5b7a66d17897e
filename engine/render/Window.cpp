/*
 * Opens an SDL window with an OpenGL core context, follows its drawable size and reads its picture
 * back. Create does the steps that can fail and passes the finished handles to the private
 * constructor, so a Window that exists has both. Size changes from SetSize, SetMode and events all
 * go through RefreshSize, which alone writes _size and raises resized. Each successful start of
 * SDL's video is matched by one quit: on Create's failure paths, or in the destructor.
 */
#include "render/Window.h"

#include "core/Debug.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <string_view>

namespace Engine {

namespace {

constexpr int GL_MAJOR = 3;
constexpr int GL_MINOR = 3;

// Borderless keeps the desktop's resolution, while Fullscreen may switch the display's. Windowed
// is 0, which adds nothing at creation and makes SDL_SetWindowFullscreen leave full screen.
Uint32 ModeFlags(WindowMode mode) {
    switch (mode) {
    case WindowMode::BorderlessFullscreen:
        return SDL_WINDOW_FULLSCREEN_DESKTOP;
    case WindowMode::Fullscreen:
        return SDL_WINDOW_FULLSCREEN;
    case WindowMode::Windowed:
        break;
    }
    return 0;
}

// SDL takes these wishes into account when it creates the window and the context, so they must be
// set after the video system has started and before SDL_CreateWindow.
void AskForCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, GL_MAJOR);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GL_MINOR);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // With a depth buffer and sRGB encoding the world can be drawn straight into the window when the picture
    // needs no scaling or smoothing; otherwise the renderer's own buffers are used.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 1);
}

// Whether the window's own buffer encodes for display and has a depth buffer: the world can be drawn into it.
bool WindowBufferTakesTheWorld() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Starts at the answer "no", as depthBits does below: a failed query writes nothing, and the
    // window then counts as unfit for direct drawing.
    GLint encoding = GL_LINEAR;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING,
                                          &encoding);
    GLint depthBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    // A failed query leaves an error behind that must not be reported as the first frame's.
    while (glGetError() != GL_NO_ERROR) {
    }
    return encoding == GL_SRGB && depthBits >= 16;
}

} // namespace

bool Window::DisplayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::Log(fmt::format("No display: {}", SDL_GetError()));
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL's "dummy" driver starts anywhere but cannot make a drawing context.
    const bool usable = driver && std::string_view(driver) != "dummy";
    // The start was a trial. SDL counts starts, so a window that is already open keeps its video
    // system. The driver's name is compared before this, while the driver is still running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return usable;
}

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string& error) {
    if (settings.width <= 0 || settings.height <= 0) {
        error = fmt::format("a window needs a positive size, not {}×{}", settings.width, settings.height);
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("no video: {}", SDL_GetError());
        return nullptr;
    }
    AskForCoreContext();
    Uint32 flags = SDL_WINDOW_OPENGL | ModeFlags(settings.mode);
    if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, flags);
    if (!window) {
        // Some systems offer no sRGB or depth buffer in a window; the renderer's own buffers do without them.
        SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  settings.width, settings.height, flags);
    }
    if (!window) {
        error = fmt::format("the window could not be opened: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    // The version comes as major times ten plus minor: 3.3 is 33 and 4.6 is 46. It can be asked
    // because creating the context also made it current.
    if (!context || epoxy_gl_version() < GL_MAJOR * 10 + GL_MINOR) {
        // The text is made before the clean-up, since further SDL calls may replace the message
        // SDL_GetError returns.
        error = context ? fmt::format("OpenGL {}.{} is needed; the system offers {}.{}", GL_MAJOR, GL_MINOR,
                                      epoxy_gl_version() / 10, epoxy_gl_version() % 10)
                        : fmt::format("no OpenGL {}.{} core context: {}", GL_MAJOR, GL_MINOR, SDL_GetError());
        if (context)
            SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Plain new, because std::make_unique cannot reach the private constructor.
    std::unique_ptr<Window> created(new Window(window, context, settings));
    // The swap interval belongs to the current context, so it can be set only now.
    created->SetVsync(settings.vsync);
    Debug::Log(fmt::format("Window {}×{} ({}) with {} on {}{}", created->_size.x, created->_size.y,
                           SDL_GetCurrentVideoDriver(), reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                           reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                           created->_drawsDirectly ? "" : "; pictures pass through a buffer of their own"));
    return created;
}

Window::Window(SDL_Window* window, void* context, const WindowSettings& settings)
    : _window(window), _context(context), _mode(settings.mode) {
    // Colours are turned into display values exactly once: by the hardware for a picture drawn straight into the
    // window, by the renderer's shaders otherwise. Off until a pass asks for it.
    glDisable(GL_FRAMEBUFFER_SRGB);
    _drawsDirectly = WindowBufferTakesTheWorld();
    // _size is still zero, so this fills it in; nobody can be listening to resized yet.
    RefreshSize();
}

Window::~Window() {
    // Reverse order of creation: the context goes before the window it draws to, and the video
    // system last.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError(fmt::format("Window::SetSize({}, {}): a window needs a positive size", width, height));
        return;
    }
    SDL_SetWindowSize(_window, width, height);
    // Asks at once instead of waiting for the size event. If that event later brings the same
    // size, RefreshSize stays silent.
    RefreshSize();
}

bool Window::SetMode(WindowMode mode) {
    if (SDL_SetWindowFullscreen(_window, ModeFlags(mode)) != 0) {
        Debug::LogError(fmt::format("The window cannot change its display mode: {}", SDL_GetError()));
        return false;
    }
    // Recorded after SDL has agreed, so a refused change leaves mode() as it was.
    _mode = mode;
    RefreshSize();
    return true;
}

void Window::SetVsync(VsyncMode vsync) {
    // For SDL, 0 swaps at once, 1 waits for the display's refresh, and -1 waits too but shows a
    // late frame immediately.
    const int interval = vsync == VsyncMode::Off ? 0 : vsync == VsyncMode::On ? 1 : -1;
    if (SDL_GL_SetSwapInterval(interval) != 0) {
        // The second attempt runs for Adaptive alone; a refused Off or On goes straight to the
        // warning.
        if (vsync == VsyncMode::Adaptive && SDL_GL_SetSwapInterval(1) == 0)
            Debug::Log("Adaptive vsync is not available here; plain vsync is used");
        else
            Debug::LogWarning(fmt::format("The swap interval cannot be changed here: {}", SDL_GetError()));
    }
    // Read back rather than copied from the request: when Adaptive is refused and 1 accepted, this
    // gives On.
    const int inEffect = SDL_GL_GetSwapInterval();
    _vsync = inEffect == 0 ? VsyncMode::Off : inEffect < 0 ? VsyncMode::Adaptive : VsyncMode::On;
}

bool Window::hasFocus() const {
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(_window);
}

void Window::WaitForDrawing() const {
    glFinish();
}

Bitmap Window::ReadPixels() const {
    Bitmap picture(_size.x, _size.y);
    if (picture.empty())
        return picture;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The back buffer holds the frame being drawn. Its contents are undefined after a swap, hence
    // the reading before SwapBuffers.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels().data());
    // The graphics library hands rows from the bottom up; pictures are kept top-down. The window is opaque.
    picture.FlipRows();
    // Alpha is the fourth byte of each pixel: 3, 7, 11 and so on. Blending may have left other
    // values there, which would make a saved picture partly see-through.
    for (std::size_t alpha = 3; alpha < picture.pixels().size(); alpha += 4)
        picture.pixels()[alpha] = 255;
    return picture;
}

bool Window::SavePng(const std::filesystem::path& file) const {
    std::string error;
    if (ReadPixels().SavePng(file, error))
        return true;
    Debug::LogError("Screenshot: " + error);
    return false;
}

bool Window::HandleEvent(const SDL_Event& event) {
    // The type is tested first because SDL_Event is a union: event.window means something for
    // window events alone.
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != id())
        return false;
    // SDL can send both events for one change; the second finds the size already known and raises
    // nothing.
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)
        RefreshSize();
    return true;
}

bool Window::PumpEvents() {
    bool open = true;
    SDL_Event event;
    // The queue is emptied even after a request to close, so later size changes are still noted.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            open = false;
        // A true result proves this is a window event of this window, so event.window may be read.
        if (HandleEvent(event) && event.window.event == SDL_WINDOWEVENT_CLOSE)
            open = false;
    }
    return open;
}

bool Window::RefreshSize() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    if (glm::ivec2(width, height) == _size)
        return false;
    // Stored before the listeners run, so a listener that asks size() gets the new value, and one
    // that calls RefreshSize does not raise the event again for the same size.
    _size = {width, height};
    resized.Invoke(width, height);
    return true;
}

std::uint32_t Window::id() const {
    return SDL_GetWindowID(_window);
}

} // namespace Engine
