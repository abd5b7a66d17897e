// Navigation beside Detour itself: agents stepped through NavMeshAgent against the same agents on a raw dtCrowd,
// a path query through the engine against the raw Detour calls it makes, and the build of Room_1's mesh.
#include "GameTypes.h"
#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/ProjectSettings.h"
#include "data/SceneFiles.h"
#include "data/TypeRegistry.h"
#include "navigation/InstallNavigation.h"
#include "navigation/NavMeshAgent.h"
#include "navigation/NavigationTypes.h"
#include "navigation/NavigationWorld.h"
#include "physics/BoxCollider.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace Engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int GROUND = 6;

void Quiet() {
    Debug::SetConsoleLevel(LogLevel::Error);
    AssetDatabase::SetRoot(QR_ASSETS_DIR);
    ProjectSettings::Reload();
}

/// The level the library's raw figures were taken on: a 40 × 40 m floor with 30 boxes, and agents that patrol
/// between a point and its mirror image, so they cross the middle and steer round each other.
class CrowdLevel {
public:
    explicit CrowdLevel(int agents) {
        Quiet();
        NavigationSettings settings;
        settings.maxAgents = 128;
        navigation = &world.Install(std::make_unique<NavigationWorld>(world, settings));
        Box({0, -0.5f, 0}, {40, 1, 40});
        for (int i = 0; i < 30; ++i)
            Box({-15.0f + static_cast<float>(i % 6) * 6.0f, 1.0f, -12.0f + static_cast<float>(i / 6) * 6.0f},
                {1.5f, 2.0f, 1.5f});
        if (!navigation->Rebuild())
            throw std::runtime_error("the crowd level has no navigation mesh");
        for (int i = 0; i < agents; ++i) {
            const float x = -18.0f + static_cast<float>(i % 10) * 4.0f + 1.0f;
            const float z = -18.0f + static_cast<float>(i / 10) * 1.2f;
            starts.push_back({x, 0, z});
            goals.push_back({-x, 0, -z});
        }
    }

    void Box(const glm::vec3& position, const glm::vec3& size) {
        GameObject& object = GameObject::Create("Box");
        object.SetLayer(GROUND);
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
    }

    World world;
    NavigationWorld* navigation = nullptr;
    std::vector<glm::vec3> starts;
    std::vector<glm::vec3> goals;
};

// Both runs turn an agent round the same way, 0.3 m short of its goal (before either side's own arrival test), so
// the crowd does the same work in both and the difference is the engine's.
constexpr float TURN_ROUND = 0.3f;

bool NearGoal(const glm::vec3& position, const glm::vec3& goal) {
    const glm::vec2 offset(position.x - goal.x, position.z - goal.z);
    return glm::dot(offset, offset) < TURN_ROUND * TURN_ROUND;
}

void BM_NavMeshAgentsStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    CrowdLevel level(count);
    std::vector<NavMeshAgent*> agents;
    std::vector<bool> outward(static_cast<std::size_t>(count), true);
    for (int i = 0; i < count; ++i) {
        GameObject& object = GameObject::Create("Agent");
        object.transform().SetPosition(level.starts[static_cast<std::size_t>(i)]);
        agents.push_back(&object.AddComponent<NavMeshAgent>());
        agents.back()->SetAutoBraking(false);
        agents.back()->SetDestination(level.goals[static_cast<std::size_t>(i)]);
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < agents.size(); ++i)
            if (NearGoal(agents[i]->transform().position(), outward[i] ? level.goals[i] : level.starts[i])) {
                outward[i] = !outward[i];
                agents[i]->SetDestination(outward[i] ? level.goals[i] : level.starts[i]);
            }
        level.navigation->StepAgents(FRAME);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_RawCrowdUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    CrowdLevel level(count);
    // The same crowd settings and agent settings as the engine's: copied from an engine agent's crowd.
    GameObject& probe = GameObject::Create("Probe");
    probe.transform().SetPosition(level.starts[0]);
    NavMeshAgent& probeAgent = probe.AddComponent<NavMeshAgent>();
    dtCrowd* engineCrowd = level.navigation->crowd();
    const dtCrowdAgentParams params = engineCrowd->getAgent(0)->params;
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(level.navigation->settings().maxAgents, level.navigation->settings().agentRadius,
                level.navigation->navMesh());
    for (int i = 0; i < 4; ++i)
        crowd->setObstacleAvoidanceParams(i, engineCrowd->getObstacleAvoidanceParams(i));
    probeAgent.SetEnabled(false);

    const dtNavMeshQuery* query = crowd->getNavMeshQuery();
    const float* extents = crowd->getQueryHalfExtents();
    auto target = [&](const glm::vec3& point, glm::vec3& nearest) {
        dtPolyRef poly = 0;
        query->findNearestPoly(&point.x, extents, crowd->getFilter(0), &poly, &nearest.x);
        return poly;
    };
    std::vector<bool> outward(static_cast<std::size_t>(count), true);
    std::vector<glm::vec3> targets(static_cast<std::size_t>(count));
    std::vector<glm::vec3> positions(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        target(level.starts[index], positions[index]);
        crowd->addAgent(&positions[index].x, &params);
        crowd->requestMoveTarget(i, target(level.goals[index], targets[index]), &targets[index].x);
    }
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            const auto index = static_cast<std::size_t>(i);
            if (NearGoal(positions[index], outward[index] ? level.goals[index] : level.starts[index])) {
                outward[index] = !outward[index];
                const dtPolyRef poly =
                    target(outward[index] ? level.goals[index] : level.starts[index], targets[index]);
                crowd->requestMoveTarget(i, poly, &targets[index].x);
            }
        }
        crowd->update(FRAME, nullptr);
        // What any user of the crowd does next: read where the agents are.
        for (int i = 0; i < count; ++i) {
            const float* position = crowd->getAgent(i)->npos;
            positions[static_cast<std::size_t>(i)] = {position[0], position[1], position[2]};
        }
        benchmark::DoNotOptimize(positions.data());
    }
    dtFreeCrowd(crowd);
    state.SetItemsProcessed(state.iterations() * count);
}

/// Room_1 as the game loads it, with its navigation.
class Room1 {
public:
    Room1() {
        Quiet();
        RegisterGameTypes(TypeRegistry::Instance());
        RegisterNavigationTypes(TypeRegistry::Instance());
        SceneFiles::Install(world);
        navigation = &InstallNavigation(world);
        if (!world.LoadSceneNow("Room_1") || !navigation->hasNavMesh())
            throw std::runtime_error("Room_1 has no navigation mesh");
    }

    World world;
    NavigationWorld* navigation = nullptr;
    // From the first room through both doorways to the level's exit.
    const glm::vec3 from{0, 0, -2};
    const glm::vec3 to{0, 0, 16};
};

void BM_NavigationWorldCalculatePath(benchmark::State& state) {
    Room1 room;
    std::vector<glm::vec3> corners;
    for (auto _ : state) {
        benchmark::DoNotOptimize(room.navigation->CalculatePath(room.from, room.to, corners));
        benchmark::DoNotOptimize(corners.data());
    }
    state.counters["corners"] = static_cast<double>(corners.size());
}

/// The Detour calls CalculatePath makes: both ends onto the mesh, the polygon path, its corners.
void BM_RawDetourPath(benchmark::State& state) {
    Room1 room;
    const dtNavMeshQuery& query = *room.navigation->query();
    const dtQueryFilter filter;
    const float r = room.navigation->settings().agentRadius;
    const float extents[3] = {std::max(2 * r, 0.5f), room.navigation->settings().agentHeight, std::max(2 * r, 0.5f)};
    std::vector<dtPolyRef> polys(1024);
    std::vector<float> straight(256 * 3);
    int polyCount = 0;
    int cornerCount = 0;
    for (auto _ : state) {
        dtPolyRef startPoly = 0, endPoly = 0;
        float start[3], end[3];
        query.findNearestPoly(&room.from.x, extents, &filter, &startPoly, start);
        query.findNearestPoly(&room.to.x, extents, &filter, &endPoly, end);
        query.findPath(startPoly, endPoly, start, end, &filter, polys.data(), &polyCount, 1024);
        query.findStraightPath(start, end, polys.data(), polyCount, straight.data(), nullptr, nullptr, &cornerCount,
                               256);
        benchmark::DoNotOptimize(straight.data());
    }
    state.counters["polygons"] = polyCount;
    state.counters["corners"] = cornerCount;
}

/// findPath alone, between the same two polygons.
void BM_RawDetourFindPath(benchmark::State& state) {
    Room1 room;
    const dtNavMeshQuery& query = *room.navigation->query();
    const dtQueryFilter filter;
    const float extents[3] = {0.7f, 2.0f, 0.7f};
    dtPolyRef startPoly = 0, endPoly = 0;
    float start[3], end[3];
    query.findNearestPoly(&room.from.x, extents, &filter, &startPoly, start);
    query.findNearestPoly(&room.to.x, extents, &filter, &endPoly, end);
    std::vector<dtPolyRef> polys(1024);
    int polyCount = 0;
    for (auto _ : state) {
        query.findPath(startPoly, endPoly, start, end, &filter, polys.data(), &polyCount, 1024);
        benchmark::DoNotOptimize(polys.data());
    }
    state.counters["polygons"] = polyCount;
}

void BM_BuildRoom1NavMesh(benchmark::State& state) {
    Room1 room;
    for (auto _ : state) {
        room.navigation->ClearCache();
        if (!room.navigation->Rebuild())
            state.SkipWithError("Room_1's mesh failed to build");
    }
    state.counters["polygons"] = room.navigation->polygonCount();
}

} // namespace

BENCHMARK(BM_NavMeshAgentsStep)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawCrowdUpdate)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavigationWorldCalculatePath)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawDetourPath)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawDetourFindPath)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildRoom1NavMesh)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
