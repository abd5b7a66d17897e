#include "render/Renderer.h"

#include "core/Debug.h"
#include "core/Time.h"
#include "core/World.h"
#include "render/Camera.h"
#include "render/DebugLinePass.h"
#include "render/InterfacePass.h"
#include "render/PresentPass.h"
#include "render/QualitySettings.h"
#include "render/RenderTarget.h"
#include "render/ScenePass.h"
#include "render/TextureCache.h"
#include "render/Window.h"
#include "ui/Canvas.h"
#include "ui/InterfaceModule.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine {

namespace {

void KeepCanvasAtWindowSize(const glm::ivec2& size) {
    // Before the world and its interface exist there is no screen size to keep yet; the first frame sets it.
    if (!World::HasCurrent() || !World::Current().Find<InterfaceModule>())
        return;
    if (size.x > 0 && size.y > 0 && Canvas::screenSize() != glm::vec2(size))
        Canvas::SetScreenSize(size.x, size.y);
}

// The software driver's compiler frees most of what it takes to build a program, in pieces the C library keeps
// for itself; a frame that built programs hands the whole free pages back.
void GiveBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

std::unique_ptr<Renderer> Renderer::Create(Window& window, std::string& error) {
    std::unique_ptr<Renderer> renderer(new Renderer(window));
    renderer->_scenePass = ScenePass::Create(error);
    if (renderer->_scenePass)
        renderer->_presentPass = PresentPass::Create(error);
    if (renderer->_presentPass)
        renderer->_interfacePass = InterfacePass::Create(error);
    if (!renderer->_interfacePass)
        return nullptr;
    return renderer;
}

Renderer::Renderer(Window& window)
    : _window(window), _textures(std::make_unique<TextureCache>()), _scene(std::make_unique<RenderTarget>()),
      _resolved(std::make_unique<RenderTarget>()) {
    KeepCanvasAtWindowSize(window.size());
    _resizeListener = window.resized.Add([](int width, int height) { KeepCanvasAtWindowSize({width, height}); });
}

Renderer::~Renderer() {
    _window.resized.Remove(_resizeListener);
}

void Renderer::SetCamera(Camera* camera) {
    _camera = Ref<Camera>(camera);
}

Camera* Renderer::activeCamera() const {
    if (Camera* chosen = _camera.get(); chosen && chosen->isActiveAndEnabled())
        return chosen;
    if (Camera* main = Camera::main())
        return main;
    if (!World::HasCurrent())
        return nullptr;
    Camera* deepest = nullptr;
    for (Camera* camera : World::Current().FindObjectsOfType<Camera>())
        if (camera->isActiveAndEnabled() && (!deepest || camera->depth() > deepest->depth()))
            deepest = camera;
    return deepest;
}

void Renderer::SetResolutionScale(float scale) {
    _resolutionScale = std::isfinite(scale) ? std::clamp(scale, MIN_RESOLUTION_SCALE, 1.0f) : 1.0f;
}

void Renderer::Render() {
    _window.RefreshSize();
    const glm::ivec2 size = _window.size();
    _stats = {};
    if (size.x <= 0 || size.y <= 0)
        return; // minimised
    KeepCanvasAtWindowSize(size);

    const QualityLevel& quality = QualitySettings::current();
    const int samples = QualitySettings::antiAliasing();
    const glm::ivec2 sceneSize =
        glm::max(glm::ivec2(glm::round(glm::vec2(size) * quality.resolutionScale * _resolutionScale)), glm::ivec2(1));
    _stats.sceneSize = sceneSize;
    const bool direct = BindPictureBuffer(size, sceneSize, samples);

    Camera* camera = activeCamera();
    const glm::vec4 background = camera ? camera->backgroundColor() : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // The world is lit in linear light; the buffer encodes it for display as it is written and blended.
    glEnable(GL_FRAMEBUFFER_SRGB);
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera) {
        const ScenePass::Stats drawn = _scenePass->Draw(*camera, sceneSize, quality, *_textures);
        _stats.meshesDrawn = drawn.meshesDrawn;
        _stats.meshesCulled = drawn.meshesCulled;
        _stats.spritesDrawn = drawn.spritesDrawn;
        _stats.standInDraws = drawn.standInDraws;
        _stats.programsBuilt = drawn.programsBuilt;
        _stats.shadowingLights = _scenePass->shadowingLights();
        _stats.shadowCasterDraws = _scenePass->shadows().castersDrawn();
        DebugLinePass::DrawFrameLines(*camera, static_cast<float>(size.x) / static_cast<float>(size.y));
    }
    if (!direct)
        ShowPicture(size);
    glDisable(GL_FRAMEBUFFER_SRGB);
    _stats.interfaceElements = _interfacePass->Draw(size, *_textures);
    CheckGraphicsErrors();
}

bool Renderer::BindPictureBuffer(const glm::ivec2& windowSize, const glm::ivec2& sceneSize, int samples) {
    // A full-size picture without smoothing goes straight into the window: a pass over every pixel saved.
    if (_window.drawsDirectly() && sceneSize == windowSize && samples <= 1) {
        _scene->Release();
        _resolved->Release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowSize.x, windowSize.y);
        return true;
    }
    _scene->Ensure(sceneSize, samples, true);
    // Averaged samples go through a buffer of their own unless the window takes them at their size.
    if (_scene->samples() > 1 && (!_window.drawsDirectly() || sceneSize != windowSize))
        _resolved->Ensure(sceneSize, 0, false);
    else
        _resolved->Release();
    _scene->Bind();
    return false;
}

void Renderer::ShowPicture(const glm::ivec2& windowSize) {
    const bool multisampled = _scene->samples() > 1;
    const bool scaled = _scene->size() != windowSize;
    if (!_window.drawsDirectly()) {
        glDisable(GL_FRAMEBUFFER_SRGB);
        if (multisampled)
            _scene->ResolveInto(*_resolved);
        _presentPass->Draw(multisampled ? *_resolved : *_scene, windowSize, false);
        return;
    }
    // An sRGB window encodes what it is given. Samples are averaged straight into it by a copy; a scaled picture is
    // stretched by the present pass, which the software renderer does faster than a scaling copy.
    if (!scaled) {
        _scene->CopyToWindow(windowSize);
        return;
    }
    if (multisampled)
        _scene->ResolveInto(*_resolved);
    _presentPass->Draw(multisampled ? *_resolved : *_scene, windowSize, true);
}

void Renderer::RequestScreenshotAtFrame(std::uint64_t frame, std::filesystem::path file) {
    _scheduled.push_back({frame, std::move(file)});
}

void Renderer::TakeScheduledScreenshot() {
    const std::uint64_t frame = Time::frameCount();
    auto due = std::find_if(_scheduled.begin(), _scheduled.end(),
                            [frame](const ScheduledScreenshot& shot) { return shot.frame <= frame; });
    // One picture per frame; a second one due now waits for the next frame.
    if (due == _scheduled.end() || _screenshot)
        return;
    _screenshot = std::move(due->file);
    _scheduled.erase(due);
}

void Renderer::Step() {
    TakeScheduledScreenshot();
    Render();
    if (_screenshot) {
        const std::filesystem::path file = std::move(*_screenshot);
        _screenshot.reset();
        screenshotTaken.Invoke(file, _window.SavePng(file));
    }
    _window.SwapBuffers();
    if (_stats.programsBuilt > 0)
        GiveBackFreedMemory();
}

void Renderer::CheckGraphicsErrors() {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR || _reportedGraphicsError)
        return;
    // Reported once: the same fault would otherwise fill the log every frame.
    _reportedGraphicsError = true;
    Debug::LogError(fmt::format("The graphics library reported error 0x{:x} while drawing a frame", error));
}

} // namespace Engine
