// The first room's rendered frame with the stranger standing in view, against the same frame without it.
#include "GameTypes.h"
#include "animation/AnimationSystem.h"
#include "animation/AnimationTypes.h"
#include "animation/Animator.h"
#include "animation/AnimatorController.h"
#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/ModelAsset.h"
#include "data/ModelNodes.h"
#include "data/ProjectSettings.h"
#include "data/SceneFiles.h"
#include "data/TypeRegistry.h"
#include "platform/EngineModules.h"
#include "render/Camera.h"
#include "render/QualitySettings.h"
#include "render/Renderer.h"
#include "render/Window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace Engine;

namespace {

// Where the player starts in the first room, looking in; the stranger stands three metres ahead, facing him.
constexpr glm::vec3 EYE{1.5f, 1.6f, -3.25f};
constexpr glm::vec3 STRANGER_AT{1.5f, 0.0f, -0.25f};

/// Room_1 drawn into a real 1280×720 window (SDL's offscreen driver unless the environment names another) from
/// the player's starting place, with the stranger walking in place in front of the camera.
class RoomStage {
public:
    // Any failure leaves renderer, stranger or animation null, which ready() reports, so the
    // benchmark is skipped instead of drawing an incomplete stage.
    RoomStage() {
        Debug::SetConsoleLevel(LogLevel::Error);
        // The final 0 keeps a value that is already set.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RegisterGameTypes(TypeRegistry::Instance());
        RegisterAnimationTypes(TypeRegistry::Instance());
        std::string error;
        ModuleOptions modules;
        modules.assetsRoot = QR_ASSETS_DIR;
        modules.navigation = false;
        InstallEngineModules(world, modules, error);
        QualitySettings::SetQualityLevel(1);
        // Vsync is off so that the display's refresh rate does not hold the frames back.
        window = Window::Create({"bench", 1280, 720, WindowMode::Windowed, VsyncMode::Off, false}, error);
        if (window)
            renderer = Renderer::Create(*window, error);
        if (!renderer) {
            Debug::LogError("ModelRenderBench: " + error);
            return;
        }
        animation = world.Find<AnimationSystem>();
        world.SetSceneList(ProjectSettings::SceneList());
        SceneFiles::Install(world);
        if (!world.LoadSceneNow("Room_1")) {
            Debug::LogError("ModelRenderBench: Room_1 does not load");
            // The renderer itself works here; dropping it is what makes ready() false when the
            // room is missing.
            renderer.reset();
            return;
        }
        // The camera and the stranger are added after the room has loaded, and before
        // RunPendingStarts so that their components are started with the room's.
        PlaceCamera();
        PlaceStranger();
        world.RunPendingStarts();
        // Poses the stranger 0.3 s into the walk. DrawFrame does not step the animation, so each
        // timed frame draws that same pose.
        if (animation)
            animation->Step(0.3f);
    }

    bool ready() const { return renderer != nullptr && stranger != nullptr && animation != nullptr; }

    void DrawFrame() {
        renderer->Render();
        // Waits for the drawing to finish, so that the time covers it and not just the issuing of
        // commands.
        window->WaitForDrawing();
    }

    // Members are destroyed in reverse order: the renderer goes first, then the window it draws
    // into, then the world.
    World world;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    AnimationSystem* animation = nullptr;
    GameObject* stranger = nullptr;

private:
    void PlaceCamera() {
        GameObject& camera = GameObject::Create("BenchCamera");
        camera.SetTag(Camera::MAIN_CAMERA_TAG);
        camera.transform().SetPosition(EYE);
        // Aims at 1.2 m above the stranger's feet: 0.4 m below the eye over 3 m, a downward tilt
        // of about 7.6 degrees.
        camera.transform().LookAt(STRANGER_AT + glm::vec3(0, 1.2f, 0));
        camera.AddComponent<Camera>();
    }

    void PlaceStranger() {
        GameObject& body = GameObject::Create("Stranger");
        body.transform().SetPosition(STRANGER_AT);
        body.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
        auto& nodes = body.AddComponent<ModelNodes>();
        nodes.model = AssetDatabase::Load<ModelAsset>("models/stranger.glb");
        auto& animator = body.AddComponent<Animator>();
        animator.controller = AssetDatabase::Load<AnimatorController>("animators/Stranger.json");
        // Leaves stranger null when an asset is missing, so both benchmarks are skipped, even the
        // one that would not show him.
        if (!nodes.model || !animator.controller)
            return;
        nodes.Build();
        animator.Play("Walk");
        stranger = &body;
    }
};

void RoomFrame(benchmark::State& state, bool withStranger) {
    RoomStage stage;
    if (!stage.ready()) {
        state.SkipWithError("no window or no room here");
        return;
    }
    // Both variants load and place the stranger, so they differ only in whether he is active.
    stage.stranger->SetActive(withStranger);
    // An untimed first frame keeps work done only on first use out of the measurement.
    stage.DrawFrame();
    for (auto _ : state)
        stage.DrawFrame();
    // Taken from the last frame drawn; comparing the two variants shows how many meshes the
    // stranger adds.
    state.counters["meshes"] = stage.renderer->lastFrame().meshesDrawn;
}

void BM_Room1Frame(benchmark::State& state) {
    RoomFrame(state, false);
}
void BM_Room1FrameWithStranger(benchmark::State& state) {
    RoomFrame(state, true);
}

} // namespace

// At least two seconds per benchmark gives these millisecond-long frames enough iterations for a
// steady average.
BENCHMARK(BM_Room1Frame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Room1FrameWithStranger)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
