/*
 * Times physics queries of the engine against plain Bullet on one shared random level. The level
 * is generated once and then read by two builders, one making game objects with box colliders and
 * the other filling a bare Bullet world, so both sides cast the same rays at the same boxes. Each
 * engine benchmark first creates a World, then installs the modules, then builds the level, and
 * one variant merges the static colliders after that. Building happens before the timed loop, so
 * only the casts or character moves are measured.
 */
#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterController.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "platform/EngineModules.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace Engine;

namespace {

constexpr int BOX_COUNT = 500;
constexpr int RAY_COUNT = 256;
constexpr float RAY_LENGTH = 100.0f;
constexpr float LEVEL_SIZE = 100.0f;

struct BoxPlacement {
    glm::vec3 position;
    glm::vec3 size;
};
struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
};

/// 500 crates and pillars scattered over a 100 × 100 m level, and rays across it at head height.
struct Level {
    std::vector<BoxPlacement> boxes;
    std::vector<Ray> rays;

    Level() {
        // The constant seed makes every run draw the same sequence, so results from different runs
        // refer to the same level. Adding, removing or reordering a draw changes all boxes and
        // rays that follow it.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-LEVEL_SIZE / 2, LEVEL_SIZE / 2);
        std::uniform_real_distribution<float> extent(0.5f, 3.0f);
        std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
        // Boxes are centred at y = 1 and are 2 high, so they span 0 to 2 and a level ray at y =
        // 1.5 can hit them.
        for (int i = 0; i < BOX_COUNT; ++i)
            boxes.push_back({{across(random), 1.0f, across(random)}, {extent(random), 2.0f, extent(random)}});
        for (int i = 0; i < RAY_COUNT; ++i) {
            // One angle gives both components, so the direction has length 1 and RAY_LENGTH is a
            // true distance along it.
            const float a = angle(random);
            rays.push_back({{across(random), 1.5f, across(random)}, {std::cos(a), 0.0f, std::sin(a)}});
        }
    }
};

// Built on the first call and kept until the program ends, so references to its rays stay valid
// throughout a benchmark.
const Level& TheLevel() {
    static const Level level;
    return level;
}

void BuildEngineLevel(bool withFloor) {
    Debug::SetConsoleLevel(LogLevel::Error);
    for (const BoxPlacement& box : TheLevel().boxes) {
        GameObject& object = GameObject::Create("Crate");
        object.transform().SetPosition(box.position);
        object.AddComponent<BoxCollider>().SetSize(box.size);
    }
    if (withFloor) {
        // Centred at -0.5 and 1 thick, the floor has its top at y = 0, exactly where the boxes
        // stand. At 200 wide it reaches 50 beyond the level on each side.
        GameObject& floor = GameObject::Create("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({LEVEL_SIZE * 2, 1.0f, LEVEL_SIZE * 2});
    }
    // The casts start without a world tick in between, so the positions set above are handed to
    // physics here.
    Physics::SyncTransforms();
}

/// The same boxes in a bare Bullet collision world.
struct BulletLevel {
    btDefaultCollisionConfiguration configuration;
    // Members are constructed in declaration order: the dispatcher takes the configuration's
    // address, and the world takes those of all three, so they must stay above it.
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    BulletLevel() {
        for (const BoxPlacement& box : TheLevel().boxes) {
            // Bullet wants half extents, hence the 0.5: a box 2 high is passed as 1.
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(box.size.x, box.size.y, box.size.z) * 0.5f));
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shapes.back().get());
            object->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(box.position.x, box.position.y, box.position.z)));
            world.addCollisionObject(object.get());
            objects.push_back(std::move(object));
        }
        world.updateAabbs();
    }

    bool Cast(const Ray& ray) {
        const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
        // Bullet takes an end point instead of a direction and a length, so the ray is extended by
        // the same 100 that EngineCast passes as its limit.
        const glm::vec3 end = ray.origin + ray.direction * RAY_LENGTH;
        const btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        world.rayTest(from, to, callback);
        return callback.hasHit();
    }
};

bool EngineCast(const Ray& ray) {
    RaycastHit hit;
    return Physics::Raycast(ray.origin, ray.direction, hit, RAY_LENGTH);
}

void InstallHeadlessModules(World& world) {
    std::string error;
    InstallEngineModules(world, ModuleOptions{}, error);
}

} // namespace

// Physics::Raycast, closest hit over 100 m, in a level of 500 boxes.
static void BM_RaycastEngine(benchmark::State& state) {
    World world;
    InstallHeadlessModules(world);
    BuildEngineLevel(false);
    const auto& rays = TheLevel().rays;
    std::size_t i = 0;
    // The index wraps after 256 rays, so any number of iterations cycles evenly through the same
    // set.
    for (auto _ : state)
        benchmark::DoNotOptimize(EngineCast(rays[i++ % rays.size()]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastEngine);

// Bullet's own rayTest with its closest-hit callback, on the same boxes and rays.
static void BM_RaycastBullet(benchmark::State& state) {
    BulletLevel level;
    const auto& rays = TheLevel().rays;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(level.Cast(rays[i++ % rays.size()]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastBullet);

// The same level as a loaded scene has it: its static boxes merged into one triangle mesh.
static void BM_RaycastEngineMerged(benchmark::State& state) {
    World world;
    InstallHeadlessModules(world);
    BuildEngineLevel(false);
    // Merging comes after the level is built and synced, because it needs the colliders to exist.
    world.Find<PhysicsWorld>()->MergeStaticColliders();
    const auto& rays = TheLevel().rays;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(EngineCast(rays[i++ % rays.size()]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastEngineMerged);

// Both side by side in one run; the counter is the engine's time per ray over Bullet's on separate boxes (the
// merged level's ray against the reference of a ray among 500 boxes).
static void BM_RaycastEngineOverBullet(benchmark::State& state) {
    World world;
    InstallHeadlessModules(world);
    BuildEngineLevel(false);
    if (state.range(0) != 0)
        world.Find<PhysicsWorld>()->MergeStaticColliders();
    BulletLevel level;
    const auto& rays = TheLevel().rays;
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{};
    Clock::duration bulletTime{};
    for (auto _ : state) {
        // An iteration casts all 256 rays through the engine, then the same 256 through Bullet.
        // The reported time therefore covers 512 casts, while the two sums keep the sides apart.
        const auto start = Clock::now();
        for (const Ray& ray : rays)
            benchmark::DoNotOptimize(EngineCast(ray));
        const auto middle = Clock::now();
        for (const Ray& ray : rays)
            benchmark::DoNotOptimize(level.Cast(ray));
        const auto end = Clock::now();
        engineTime += middle - start;
        bulletTime += end - middle;
    }
    // Both sides cast equally many rays, so the ratio of totals is the ratio per ray: 30 µs
    // against 20 µs gives 1.5, and above 1 the engine is slower.
    state.counters["ratio"] =
        std::chrono::duration<double>(engineTime).count() / std::chrono::duration<double>(bulletTime).count();
}
BENCHMARK(BM_RaycastEngineOverBullet)->ArgName("merged")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// CharacterController.Move walking circles over a floor among 500 boxes, with gravity pressing it down.
static void BM_CharacterControllerMove(benchmark::State& state) {
    World world;
    InstallHeadlessModules(world);
    BuildEngineLevel(true);
    GameObject& player = GameObject::Create("Player");
    player.transform().SetPosition({0.3f, 0.1f, 0.2f});
    auto& controller = player.AddComponent<CharacterController>();
    controller.SetCenter({0, 1, 0});
    float heading = 0.0f;
    for (auto _ : state) {
        // Turning 0.01 radians per step of 0.07 gives a circle of radius 0.07 / 0.01 = 7, closed
        // after about 628 moves where no box is in the way.
        heading += 0.01f;
        controller.Move({std::cos(heading) * 0.07f, -0.033f, std::sin(heading) * 0.07f});
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CharacterControllerMove);

BENCHMARK_MAIN();
