#include "GameTypes.h"
#include "Player/FirstPersonController.h"
#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/JsonDocument.h"
#include "data/SceneFiles.h"
#include "data/TypeRegistry.h"
#include "input/InputSystem.h"
#include "physics/CharacterController.h"
#include "platform/EngineModules.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

using namespace Engine;

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr int BOXES = 500;

/// The player as the game's template builds its body: capsule, input, controller, crouching, camera pivot.
nlohmann::json PlayerObject() {
    return nlohmann::json::parse(R"({
      "id": "player", "name": "Player", "layer": "Player", "position": [0, 0.02, 0],
      "components": [
        {"type": "CharacterController", "height": 1.7, "radius": 0.35, "center": [0, 0.85, 0], "stepOffset": 0.3},
        {"type": "PlayerInput", "actions": "input/PlayerInputActions.json", "defaultActionMap": "Player"},
        {"type": "PlayerInputState"},
        {"type": "AudioSource", "volume": 1},
        {"type": "FirstPersonController", "GroundLayers": ["Default", "Ground"], "CameraTarget": "#cameraRoot",
         "_controller": "#player/CharacterController", "_layerMask": ["Default", "Ground", "Interactive"]},
        {"type": "PlayerHeightController", "SitHeight": 1.0, "StandHeight": 1.7, "LieHeight": 0.5,
         "SitSpeed": 2, "StandSpeed": 4, "StandVolume": 1, "SitVolume": 0.35,
         "_characterController": "#player/CharacterController", "_cameraRoot": "#cameraRoot",
         "_firstPersonController": "#player/FirstPersonController", "_sitButton": "#sitButton",
         "_standButton": "#standButton", "_stepAudioSource": "#player/AudioSource"}
      ],
      "children": [
        {"id": "cameraRoot", "name": "PlayerCameraRoot", "position": [0, 1.7, 0],
         "children": [{"id": "camera", "name": "MainCamera", "tag": "MainCamera"}]},
        {"id": "sitButton", "name": "SitButton"},
        {"id": "standButton", "name": "StandButton", "active": false}
      ]
    })");
}

/// A 60 m floor and 500 static boxes on a 2 m grid, leaving a clear 12 m square in the middle for the walk; with
/// or without the player.
nlohmann::json BoxLevel(bool withPlayer) {
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "Floor"},
                       {"layer", "Ground"},
                       {"position", {0, -0.5, 0}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {60, 1, 60}}}}}});
    objects.push_back({{"name", "InitialPoint"}, {"tag", "InitialPoint"}, {"position", {0, 0, 0}}});
    int placed = 0;
    for (int row = -14; row <= 14 && placed < BOXES; ++row)
        for (int column = -14; column <= 14 && placed < BOXES; ++column) {
            if (std::abs(row) <= 3 && std::abs(column) <= 3)
                continue;
            objects.push_back({{"name", "Box" + std::to_string(placed++)},
                               {"layer", "Ground"},
                               {"position", {column * 2.0, 1.0, row * 2.0}},
                               {"components", {{{"type", "BoxCollider"}, {"size", {1, 2, 1}}}}}});
        }
    if (placed != BOXES)
        throw std::logic_error("the grid holds too few boxes");
    if (withPlayer)
        objects.push_back(PlayerObject());
    return {{"objects", objects}};
}

/// A world holding the level as its active scene.
std::unique_ptr<World> LoadLevel(bool withPlayer) {
    Debug::SetConsoleLevel(LogLevel::Error);
    RegisterGameTypes(TypeRegistry::Instance());
    std::string error;
    std::shared_ptr<const JsonDocument> document =
        JsonDocument::Parse(BoxLevel(withPlayer).dump(), "scenes/BoxLevel", error);
    if (!document)
        throw std::runtime_error(error);
    auto world = std::make_unique<World>();
    ModuleOptions modules;
    modules.assetsRoot = QR_ASSETS_DIR;
    InstallEngineModules(*world, modules, error);
    world->SetSceneBuilder([document](Scene& scene) { return SceneFiles::Build(scene, *document); });
    if (!world->LoadSceneNow("BoxLevel"))
        throw std::runtime_error("the box level does not load");
    // Starts run and the capsule settles on the floor.
    for (int frame = 0; frame < 30; ++frame)
        world->Tick(FRAME);
    return world;
}

/// Walks forward and turns with the mouse each frame: a circle of about 2 m radius in the clear middle. Returns the
/// player's speed in the last frame walked (zero without a player).
float WalkAndLook(World& world, benchmark::State& state) {
    InputSystem& input = *world.Find<InputSystem>();
    int frame = 0;
    const auto walkFrame = [&] {
        // Two degrees of turn a frame, and a slow nod up and down so the pitch changes too.
        input.QueuePointerDelta({40.0f, (frame++ / 60) % 2 == 0 ? 4.0f : -4.0f});
        world.Tick(FRAME);
    };
    input.QueueKey(Engine::Key::W, true);
    // Up to walking speed before timing.
    for (int warmUp = 0; warmUp < 60; ++warmUp)
        walkFrame();
    for (auto _ : state)
        walkFrame();
    auto* capsule = world.FindObjectOfType<CharacterController>();
    const glm::vec3 velocity = capsule ? capsule->velocity() : glm::vec3(0.0f);
    const float speed = glm::length(glm::vec2(velocity.x, velocity.z));
    input.QueueKey(Engine::Key::W, false);
    world.Tick(FRAME);
    state.SetItemsProcessed(state.iterations());
    return speed;
}

} // namespace

// The whole frame with the player walking and looking: input, controller (ground check, capsule move, look ray,
// camera turn), crouch controller, and the engine's own per-frame work for a level of 500 static boxes.
static void BM_PlayerFrameIn500BoxLevel(benchmark::State& state) {
    std::unique_ptr<World> world = LoadLevel(true);
    auto* player = world->FindObjectOfType<Player::FirstPersonController>();
    if (!player) {
        state.SkipWithError("no player in the level");
        return;
    }
    const float speed = WalkAndLook(*world, state);
    const glm::vec3 feet = player->transform().position();
    if (std::abs(feet.x) > 6.0f || std::abs(feet.z) > 6.0f || std::abs(feet.y) > 0.1f)
        state.SkipWithError("the player left the clear middle of the level or the floor");
    else if (speed < 2.0f)
        state.SkipWithError("the player was not walking");
    world.reset();
}
BENCHMARK(BM_PlayerFrameIn500BoxLevel)->Unit(benchmark::kMicrosecond);

// The same level and input without the player: what a tick costs the engine alone. The player's part is the
// difference between the two.
static void BM_FrameIn500BoxLevelWithoutPlayer(benchmark::State& state) {
    std::unique_ptr<World> world = LoadLevel(false);
    WalkAndLook(*world, state);
    world.reset();
}
BENCHMARK(BM_FrameIn500BoxLevelWithoutPlayer)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
