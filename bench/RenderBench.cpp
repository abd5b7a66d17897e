#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "platform/EngineModules.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/QualitySettings.h"
#include "render/RenderSettings.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

using namespace Engine;

namespace {

// Frames drawn into a real 1280×720 window (SDL's offscreen driver unless the environment names another), waiting
// for the graphics card each frame so that the time is the frame's whole cost.
class Stage {
public:
    explicit Stage(int qualityLevel) {
        Debug::SetConsoleLevel(LogLevel::Error);
        // The last argument 0 keeps a driver already named in the environment. SDL reads the
        // variable when its video starts, so this must come before the window is made.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        ModuleOptions modules;
        modules.assetsRoot = QR_ASSETS_DIR;
        InstallEngineModules(world, modules, error);
        QualitySettings::SetQualityLevel(qualityLevel);
        // With vsync on, a frame would wait for the display and the time would show its refresh
        // rate instead of the drawing cost.
        window = Window::Create({"bench", 1280, 720, WindowMode::Windowed, VsyncMode::Off, false}, error);
        if (window)
            renderer = Renderer::Create(*window, error);
        // Without a window no renderer is tried, so this one test catches both failures, and the
        // message comes from the step that failed.
        if (!renderer)
            Debug::LogError("RenderBench: " + error);
    }

    bool ready() const { return renderer != nullptr; }

    // Call only when ready() is true: both pointers are used without a test.
    void DrawFrame() {
        renderer->Render();
        window->WaitForDrawing();
    }

    /// The first frames of a scene build the graphics programs it needs; they are not what a frame costs.
    void WarmUp() {
        for (int i = 0; i < 3; ++i)
            DrawFrame();
    }

    // Members are destroyed in reverse order: the renderer goes before the window it was created
    // on, and the world goes last.
    World world;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

/// `shadows`: every lamp is marked as casting (the quality level picks how many do).
void BuildCellar(int cubes, bool shadows = false) {
    GameObject& camera = GameObject::Create("Camera");
    camera.SetTag(Camera::MAIN_CAMERA_TAG);
    camera.transform().SetPosition({0, 6, -12});
    camera.transform().LookAt({0, 0, 10});
    camera.AddComponent<Camera>();
    RenderSettings& air = GameObject::Create("Air").AddComponent<RenderSettings>();
    air.SetFog(true);
    air.SetFogDensity(0.04f);
    for (int i = 0; i < 4; ++i) {
        GameObject& lamp = GameObject::Create("Lamp");
        lamp.transform().SetPosition({-15.0f + 10.0f * i, 4, 5.0f + 5.0f * i});
        Light& light = lamp.AddComponent<Light>();
        light.SetIntensity(2.0f);
        light.SetRange(15.0f);
        light.SetShadows(shadows);
    }
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(cubes))));
    for (int i = 0; i < cubes; ++i) {
        GameObject& cube = GameObject::Create("Cube");
        cube.transform().SetPosition({(i % side - side / 2) * 1.5f, 0.5f, (i / side) * 1.5f});
        MeshRenderer& renderer = cube.AddComponent<MeshRenderer>();
        renderer.SetMesh("box");
        renderer.material().SetColor({0.6f, 0.5f, 0.45f, 1.0f});
    }
}

} // namespace

// Nothing but the camera's background and the picture's way to the window, per quality level (0 Low, 1 Medium,
// 2 High): the fixed cost.
static void BM_EmptyFrame(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    if (!stage.ready()) {
        // SkipWithError does not leave the function, so the return is needed to keep DrawFrame
        // from using a null renderer.
        state.SkipWithError("no window here");
        return;
    }
    GameObject& camera = GameObject::Create("Camera");
    camera.SetTag(Camera::MAIN_CAMERA_TAG);
    camera.AddComponent<Camera>();
    for (auto _ : state)
        stage.DrawFrame();
}
BENCHMARK(BM_EmptyFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Lit, fogged cubes, everything in view: (cubes, quality level), so the levels compare on the same scene.
static void BM_LitFoggedCubes(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(1)));
    if (!stage.ready()) {
        state.SkipWithError("no window here");
        return;
    }
    BuildCellar(static_cast<int>(state.range(0)));
    stage.WarmUp();
    for (auto _ : state)
        stage.DrawFrame();
}
BENCHMARK(BM_LitFoggedCubes)->ArgsProduct({{100, 2000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// The same cellar with its four lamps casting shadows: Low draws none, Medium the nearest two, High all four.
static void BM_ShadowedLitFoggedCubes(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(1)));
    if (!stage.ready()) {
        state.SkipWithError("no window here");
        return;
    }
    BuildCellar(static_cast<int>(state.range(0)), true);
    stage.WarmUp();
    for (auto _ : state)
        stage.DrawFrame();
    state.counters["shadowing"] = stage.renderer->lastFrame().shadowingLights;
    state.counters["casterDraws"] = stage.renderer->lastFrame().shadowCasterDraws;
}
BENCHMARK(BM_ShadowedLitFoggedCubes)->ArgsProduct({{2000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// A menu's worth of interface: a backdrop, 40 panels and 40 lines of Latin and Cyrillic text over an empty world.
static void BM_InterfaceOfFortyLines(benchmark::State& state) {
    Stage stage(1);
    if (!stage.ready()) {
        state.SkipWithError("no window here");
        return;
    }
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < 40; ++i) {
        GameObject& line = GameObject::Create("Line");
        line.SetParent(&canvas, false);
        RectTransform& rect = line.AddComponent<RectTransform>();
        // The step equals the line's height of 26, so the panels touch without overlapping, from
        // -520 for the first to 494 for the last.
        rect.SetAnchoredPosition({0.0f, -520.0f + 26.0f * i});
        rect.SetSizeDelta({1400.0f, 26.0f});
        line.AddComponent<Image>().SetColor({0.05f, 0.05f, 0.06f, 0.8f});
        GameObject& label = GameObject::Create("Label");
        label.SetParent(&line, false);
        RectTransform& labelRect = label.AddComponent<RectTransform>();
        // Anchors at the parent's opposite corners and no extra size make the label fill its line.
        labelRect.SetAnchorMin({0, 0});
        labelRect.SetAnchorMax({1, 1});
        labelRect.SetSizeDelta({0, 0});
        Text& text = label.AddComponent<Text>();
        text.SetFontSize(22);
        text.SetText(i % 2 ? "Новая игра — продолжить" : "New game — continue");
    }
    // The texts were set once above, so the loop times drawing them, not changing them.
    for (auto _ : state)
        stage.DrawFrame();
}
BENCHMARK(BM_InterfaceOfFortyLines)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
