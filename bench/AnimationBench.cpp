// The stranger's animation for one frame (animator, then its aim constraint), and reading its model file.
#include "animation/AnimationSystem.h"
#include "animation/AnimationTypes.h"
#include "animation/Animator.h"
#include "animation/AnimatorController.h"
#include "animation/MultiAimConstraint.h"
#include "animation/RigBuilder.h"
#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/EngineTypes.h"
#include "data/GltfLoader.h"
#include "data/ModelAsset.h"
#include "data/ModelNodes.h"
#include "data/TypeRegistry.h"
#include "platform/EngineModules.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace Engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

/// A world holding one stranger that walks with its head aimed at a marker.
struct StrangerScene {
    // Owns the objects that the two pointers below refer to, so they are valid only as long as
    // this scene.
    World world;
    AnimationSystem* animation = nullptr;
    Animator* animator = nullptr;

    StrangerScene() {
        RegisterEngineTypes(TypeRegistry::Instance());
        RegisterAnimationTypes(TypeRegistry::Instance());
        ModuleOptions modules;
        modules.assetsRoot = QR_ASSETS_DIR;
        std::string error;
        // The asset root reaches the engine through the modules, so they are installed before the
        // first AssetDatabase::Load.
        InstallEngineModules(world, modules, error);
        animation = world.Find<AnimationSystem>();
        GameObject& enemy = GameObject::Create("Enemy");
        auto& nodes = enemy.AddComponent<ModelNodes>();
        nodes.model = AssetDatabase::Load<ModelAsset>("models/stranger.glb");
        // Must come before NodeObject is asked for the head below, since it makes the objects for
        // the model's nodes. The head's object is dereferenced unchecked, so the model needs a
        // node named "Head".
        nodes.Build();
        animator = &enemy.AddComponent<Animator>();
        animator->controller = AssetDatabase::Load<AnimatorController>("animators/Stranger.json");
        GameObject& marker = GameObject::Create("Marker");
        // Equal x and z put the marker 45 degrees off the z axis as seen from the origin, so the
        // head has a real turn to make.
        marker.transform().SetPosition({3, 1.9f, 3});
        GameObject& aim = GameObject::Create("Tracking");
        aim.transform().SetParent(&enemy.transform(), false);
        auto& constraint = aim.AddComponent<MultiAimConstraint>();
        constraint.constrainedObject = Ref<Transform>(&nodes.NodeObject(nodes.model->FindNode("Head"))->transform());
        constraint.SetSourceObjects({{Ref<Transform>(&marker.transform()), 1.0f}});
        enemy.AddComponent<RigBuilder>();
        animator->SetBool("IsMoving", true);
        animator->SetFloat("Speed", 1.4f);
    }
};

void StrangerAnimationFrame(benchmark::State& state, bool fading) {
    Debug::SetConsoleLevel(LogLevel::Error);
    StrangerScene scene;
    // Sixty steps of 1/60 s give one second of animation, so that the timing does not start on the
    // first frames after set-up.
    for (int i = 0; i < 60; ++i)
        scene.animation->Step(FRAME);
    if (fading) {
        // Walk to run is a 0.2 s fade: stepping with no time keeps it half-way, sampling both clips each frame.
        scene.animator->SetFloat("Speed", 3.5f);
        // This step lets the animator take up the new speed; the next one adds 0.1 s, about half
        // of the 0.2 s fade.
        scene.animation->Step(FRAME);
        scene.animation->Step(0.1f);
    }
    // A step of FRAME during the fade would finish it within a few iterations, and the rest would
    // time plain running.
    const float step = fading ? 0.0f : FRAME;
    for (auto _ : state)
        scene.animation->Step(step);
    state.SetLabel(fading ? "in a walk-to-run fade" : "walking");
}

void BM_StrangerAnimatorAndAim(benchmark::State& state) {
    StrangerAnimationFrame(state, false);
}
void BM_StrangerAnimatorAndAimFading(benchmark::State& state) {
    StrangerAnimationFrame(state, true);
}

void BM_LoadStrangerModel(benchmark::State& state) {
    const std::filesystem::path file = std::filesystem::path(QR_ASSETS_DIR) / "models/stranger.glb";
    for (auto _ : state) {
        std::string error;
        // Calls the loader directly, without going through AssetDatabase, so each iteration runs
        // the load itself.
        auto model = GltfLoader::Load(file, "models/stranger.glb", error);
        if (!model)
            state.SkipWithError(error.c_str());
        // Keeps the compiler from dropping the unused result. The model leaves scope inside the
        // loop, so letting go of it is timed too.
        benchmark::DoNotOptimize(model);
    }
}

} // namespace

BENCHMARK(BM_StrangerAnimatorAndAim)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrangerAnimatorAndAimFading)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadStrangerModel)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
