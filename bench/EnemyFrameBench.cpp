/*
 * Times world ticks while enemies walk their patrols, in two settings: a generated level with a
 * chosen number of them, and Room_2 reached through the game's own menu. Both fixtures do their
 * whole set-up in the constructor, warm-up ticks included, so the timed loops hold nothing but
 * World::Tick with a fixed step. They share the process-wide ServiceLocator, and their destructors
 * empty it after the world has gone, so that the next fixture starts with its own services. A
 * level that doesn't load throws instead of letting a benchmark time an empty world.
 */
#include "BotAI/BotStrategy.h"
#include "GameTypes.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Factory/GameFactory.h"
#include "Infrastructure/Services/AssetProvider.h"
#include "Infrastructure/Services/ComplexityService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/JsonDocument.h"
#include "data/PreferenceStore.h"
#include "data/ProjectSettings.h"
#include "data/SceneFiles.h"
#include "data/TypeRegistry.h"
#include "platform/EngineModules.h"
#include "ui/EventSystem.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

using namespace Engine;
using namespace Infrastructure;

namespace {

constexpr double FRAME = 1.0 / 60.0;

/// A 60 m floor, a player standing out of every enemy's sight, and `enemies` copies of the game's stranger template,
/// each on its own square patrol of 6 m sides.
nlohmann::json EnemyLevel(int enemies) {
    nlohmann::json objects = nlohmann::json::array();
    // The box is 1 m high and centred at y = -0.5, so its top lies at y = 0, the height of the
    // player and the patrol points. It reaches from -30 to 30 along x and z.
    objects.push_back({{"name", "Floor"},
                       {"layer", "Ground"},
                       {"position", {0, -0.5, 0}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {60, 1, 60}}}}}});
    // The patrol corner nearest to the player is (18, 14), about 17 m from (28, 28) and so beyond
    // the looking distance of 12 and the hearing radius of 6 set in EnemyLevelWorld. The id is
    // what "#player/AudioSource" refers to, and EnemyLevelWorld finds the player by its name.
    objects.push_back(nlohmann::json::parse(R"({"id": "player", "name": "Player", "layer": "Player",
        "position": [28, 0, 28], "components": [
          {"type": "CharacterController", "height": 1.7, "radius": 0.35, "center": [0, 0.85, 0]},
          {"type": "AudioSource", "volume": 1, "playOnAwake": false},
          {"type": "FootstepSoundPlayer", "_footstepAudioSource": "#player/AudioSource"},
          {"type": "PlayerDie"}]})"));
    for (int enemy = 0; enemy < enemies; ++enemy) {
        // Patrols lie on a grid of five columns 7 m apart and four rows 8 m apart, so the 6 m
        // squares don't overlap. Enemy 7 is in column 2, row 1, and starts its square at (-2, -8).
        // From enemy 20 on the cells repeat: it shares the square of enemy 0.
        const float x = -16.0f + 7.0f * static_cast<float>(enemy % 5);
        const float z = -16.0f + 8.0f * static_cast<float>(enemy / 5 % 4);
        nlohmann::json route = nlohmann::json::array();
        // Listed in order round the square, so that a route follows its sides and not its
        // diagonals.
        const float corners[4][2] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}};
        for (int point = 0; point < 4; ++point) {
            // Unique within the level: point 2 of enemy 3 is "e3p2", and its route names it as
            // "#e3p2".
            const std::string id = "e" + std::to_string(enemy) + "p" + std::to_string(point);
            objects.push_back({{"id", id}, {"position", {x + corners[point][0], 0, z + corners[point][1]}}});
            route.push_back("#" + id);
        }
        // The override replaces the patrol points inside this copy of the template, which gives
        // each stranger its own route.
        objects.push_back({{"template", "resources/Stranger"},
                           {"name", "Stranger" + std::to_string(enemy)},
                           {"overrides", {{"#stranger/BotStrategy", {{"PatrolPoints", route}}}}}});
    }
    return {{"objects", objects}};
}

/// The services an enemy reads at its load, the level loaded, and every enemy set up as a level load does.
class EnemyLevelWorld {
public:
    // The services are registered before the scene is loaded because the enemies read them at
    // their load. The player is handed to the factory next, and LoadProgress runs on the enemies
    // last.
    explicit EnemyLevelWorld(int enemies) {
        Debug::SetConsoleLevel(LogLevel::Error);
        RegisterGameTypes(TypeRegistry::Instance());
        auto& services = Services::ServiceLocator::Container();
        _assets = std::make_shared<Services::AssetProvider>();
        _factory = std::make_shared<Factory::GameFactory>(*_assets);
        services.RegisterService<Factory::IGameFactory>(_factory);
        auto complexity = std::make_shared<Services::ComplexityService>();
        // Fixed numbers, so the load doesn't hang on a chosen difficulty. Raising the looking
        // distance or hearing radius past 17 would bring the player within an enemy's range and
        // change what is timed.
        complexity->CurrentComplexityLevel = std::make_shared<StaticData::ComplexityData>();
        complexity->CurrentComplexityLevel->WalkingSpeed = 1.5f;
        complexity->CurrentComplexityLevel->RunningSpeed = 3.8f;
        complexity->CurrentComplexityLevel->LookingAngle = 60.0f;
        complexity->CurrentComplexityLevel->LookingDistance = 12.0f;
        complexity->CurrentComplexityLevel->HearingRadius = 6.0f;
        complexity->CurrentComplexityLevel->CooldownTime = 5.0f;
        services.RegisterService<Services::ComplexityService>(complexity);

        std::string error;
        // The generated level goes through text to become the engine's own document type. The path
        // given here is a label; no such file is read.
        std::shared_ptr<const JsonDocument> document =
            JsonDocument::Parse(EnemyLevel(enemies).dump(), "scenes/EnemyLevel", error);
        if (!document)
            throw std::runtime_error(error);
        world = std::make_unique<World>();
        ModuleOptions modules;
        modules.assetsRoot = QR_ASSETS_DIR;
        InstallEngineModules(*world, modules, error);
        // The builder holds the document by shared pointer, so it outlives this constructor, and
        // it builds the same level whatever the scene's name.
        world->SetSceneBuilder([document](Scene& scene) { return SceneFiles::Build(scene, *document); });
        if (!world->LoadSceneNow("EnemyLevel"))
            throw std::runtime_error("the enemy level does not load");
        // _factory is the very object registered as IGameFactory above, so whoever gets the
        // factory from the locator sees this player.
        for (Transform* transform : world->FindObjectsOfType<Transform>())
            if (transform->gameObject().name() == "Player")
                _factory->SetPlayer(&transform->gameObject());
        Data::PlayerProgress progress;
        for (BotAI::BotStrategy* enemy : world->FindObjectsOfType<BotAI::BotStrategy>())
            enemy->LoadProgress(progress);
        // Everyone under way before timing.
        for (int frame = 0; frame < 60; ++frame)
            world->Tick(FRAME);
    }
    // The world goes first, while the services its objects may use are still registered.
    ~EnemyLevelWorld() {
        world.reset();
        Services::ServiceLocator::ShutDown();
    }

    std::unique_ptr<World> world;

private:
    // Declared before _factory, which is built on it, so that it is destroyed after it.
    std::shared_ptr<Services::AssetProvider> _assets;
    std::shared_ptr<Factory::GameFactory> _factory;
};

/// Room_2 as the game plays it, continued from a save at its start: the player stands at the start while the
/// stranger patrols, the whole game ticking (interface, player, physics, navigation, animation).
class Room2World {
public:
    Room2World() {
        Debug::SetConsoleLevel(LogLevel::Error);
        RegisterGameTypes(TypeRegistry::Instance());
        _folder = std::filesystem::temp_directory_path() / "quietrooms-enemy-bench";
        // An earlier run that ended early may have left its folder behind, and its old save must
        // not be picked up.
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        PreferenceStore store;
        store.Load(_folder);
        // The value is itself JSON text stored under one key. It is saved before the modules are
        // installed on the same folder, so the game starts with a save to continue.
        store.SetString("Progress", R"({"GameProgress":{"CurrentScene":"Room_2"}})");
        store.Save();

        world = std::make_unique<World>();
        ModuleOptions modules;
        modules.assetsRoot = QR_ASSETS_DIR;
        modules.dataFolder = _folder;
        std::string error;
        InstallEngineModules(*world, modules, error);
        world->SetSceneList(ProjectSettings::SceneList());
        world->SetSceneBuilder([](Scene& scene) { return SceneFiles::Build(scene); });
        if (!world->LoadSceneNow("Initialization"))
            throw std::runtime_error("the start-up scene does not load");
        // The test does the clicking too: it is repeated each frame until the menu is up and the
        // button takes the click.
        TickUntil([] { return EventSystem::current() && EventSystem::current()->ClickByName("ContinueButton"); });
        TickUntil([this] { return world->activeScene().name() == "Room_2"; });
        if (!world->FindObjectOfType<BotAI::BotStrategy>())
            throw std::runtime_error("Room_2 has no stranger");
        // The curtain gone and the stranger under way before timing.
        for (int frame = 0; frame < 180; ++frame)
            world->Tick(FRAME);
    }
    // The world is gone before its data folder is deleted, so nothing in it still works with those
    // files.
    ~Room2World() {
        world.reset();
        Services::ServiceLocator::ShutDown();
        std::filesystem::remove_all(_folder);
    }

    std::unique_ptr<World> world;

private:
    // Gives up after 60 * 20 = 1200 frames, which is 20 s of game time at 1/60 s a frame. The test
    // comes before the tick, so a condition that already holds costs no frame.
    template <typename Test> void TickUntil(Test test) {
        for (int frame = 0; frame < 60 * 20; ++frame) {
            if (test())
                return;
            world->Tick(FRAME);
        }
        throw std::runtime_error("Room_2 was not reached from the menu");
    }

    std::filesystem::path _folder;
};

} // namespace

// A headless frame of Room_2 as played, with its stranger patrolling and the player standing at the start.
static void BM_Room2FrameWithItsStranger(benchmark::State& state) {
    // Built outside the timed loop. The library may call this function several times to settle the
    // number of iterations, and each call plays through the menu anew.
    Room2World level;
    for (auto _ : state)
        level.world->Tick(FRAME);
    // One item is one frame, so the items per second in the report read as frames per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Room2FrameWithItsStranger)->Unit(benchmark::kMicrosecond);

// A headless frame of a level with patrolling strangers and the player out of their sight: each stranger's sight
// test every frame, their routines' polls, the agents' steps, the animators and rigs.
static void BM_FrameWithPatrollingEnemies(benchmark::State& state) {
    // The number of strangers, taken from the Arg values at the registration below.
    EnemyLevelWorld level(static_cast<int>(state.range(0)));
    for (auto _ : state)
        level.world->Tick(FRAME);
    state.SetItemsProcessed(state.iterations());
}
// Zero strangers gives the cost of the bare level, to be subtracted from the others; 20 fills the
// patrol grid exactly once.
BENCHMARK(BM_FrameWithPatrollingEnemies)->Arg(0)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
