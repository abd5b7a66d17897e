#pragma once

#include "core/EngineModule.h"
#include "core/Event.h"
#include "core/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Camera;
class InterfacePass;
class PresentPass;
class RenderTarget;
class ScenePass;
class TextureCache;
class Window;

/// Draws the running world into a window, frame after frame: the world as the active camera sees it (forward
/// lighting in linear light, fog, at the quality level's resolution, light count and antialiasing), then the
/// interface on top at the window's full resolution. Installed in a world as its Render module (window backend
/// only; headless worlds have none), it draws and shows every frame at the Render step. The window must outlive
/// the renderer; the renderer holds the window's graphics resources, so destroy it (or its world) first. Main
/// thread only.
class Renderer final : public EngineModule {
public:
    static constexpr ModuleSlot SLOT = ModuleSlot::Render;
    static constexpr float MIN_RESOLUTION_SCALE = 0.5f;

    struct Stats {
        int meshesDrawn = 0;
        int meshesCulled = 0;
        int spritesDrawn = 0;
        int interfaceElements = 0;
        /// Lights whose shadows were drawn.
        int shadowingLights = 0;
        /// Shapes drawn into shadow maps.
        int shadowCasterDraws = 0;
        /// Objects drawn by the fullest program of their kind while their own waits to be built.
        int standInDraws = 0;
        /// Lit programs built this frame.
        int programsBuilt = 0;
        /// Pixels of the picture the world was drawn into, before it was stretched over the window.
        glm::ivec2 sceneSize{0, 0};
    };

    /// Null with `error` set when the graphics programs cannot be built on this system. The renderer keeps
    /// Canvas::screenSize() equal to the window's size from now on.
    static std::unique_ptr<Renderer> Create(Window& window, std::string& error);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws one frame of the current world into the window's back buffer (not yet shown: see Window::SwapBuffers).
    void Render();

    /// Draws from this camera while it is enabled on an active object; null goes back to the default: the
    /// "MainCamera"-tagged camera, else the enabled camera with the highest depth. With no camera the world part
    /// is black and the interface still shows.
    void SetCamera(Camera* camera);
    /// The camera the next frame is drawn from, or null.
    Camera* activeCamera() const;

    /// The Render step: draws the frame, writes a requested screenshot, then shows the frame.
    void Step() override;
    /// Writes the next frame drawn at the Render step to a PNG file, before it is shown; the outcome is reported
    /// through `screenshotTaken`.
    void RequestScreenshot(std::filesystem::path file) { _screenshot = std::move(file); }
    /// The same for the frame numbered `frame` (Time::frameCount() while it is drawn; the first tick is 1).
    void RequestScreenshotAtFrame(std::uint64_t frame, std::filesystem::path file);
    /// The file and whether writing it worked (failures are also logged).
    Event<const std::filesystem::path&, bool> screenshotTaken;

    /// The player's own scale on the quality level's resolution, 0.5..1 (brought inside); 1 draws as the level asks.
    void SetResolutionScale(float scale);
    float resolutionScale() const { return _resolutionScale; }

    /// What the last Render drew.
    const Stats& lastFrame() const { return _stats; }
    Window& window() { return _window; }

private:
    struct ScheduledScreenshot {
        std::uint64_t frame = 0;
        std::filesystem::path file;
    };

    explicit Renderer(Window& window);
    void TakeScheduledScreenshot();
    /// Binds what the world is drawn into: the window itself (true) or the renderer's own buffers, made to fit.
    bool BindPictureBuffer(const glm::ivec2& windowSize, const glm::ivec2& sceneSize, int samples);
    /// Brings the picture drawn in the renderer's own buffers to the window.
    void ShowPicture(const glm::ivec2& windowSize);
    void CheckGraphicsErrors();

    Window& _window;
    std::unique_ptr<TextureCache> _textures;
    std::unique_ptr<ScenePass> _scenePass;
    std::unique_ptr<PresentPass> _presentPass;
    std::unique_ptr<InterfacePass> _interfacePass;
    std::unique_ptr<RenderTarget> _scene;
    std::unique_ptr<RenderTarget> _resolved;
    Ref<Camera> _camera;
    ListenerToken _resizeListener = 0;
    std::optional<std::filesystem::path> _screenshot;
    std::vector<ScheduledScreenshot> _scheduled;
    Stats _stats;
    bool _reportedGraphicsError = false;
    float _resolutionScale = 1.0f;
};

} // namespace Engine
