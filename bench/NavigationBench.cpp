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
#include "platform/EngineModules.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace Engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int GROUND = 6;

/// Quiet logs and the game's modules on the game's assets.
void Prepare(World& world) {
    Debug::SetConsoleLevel(LogLevel::Error);
    ModuleOptions modules;
    modules.assetsRoot = QR_ASSETS_DIR;
    std::string error;
    InstallEngineModules(world, modules, error);
}

/// The level the library's raw figures were taken on: a 40 × 40 m floor with 30 boxes, and agents that patrol
/// between a point and its mirror image, so they cross the middle and steer round each other.
class CrowdLevel {
public:
    explicit CrowdLevel(int agents) {
        Prepare(world);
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

// Both sides turn an agent round the same way, 0.3 m short of its goal (before the engine's own arrival test), so
// their crowds do the same work and the difference is the engine's.
constexpr float TURN_ROUND = 0.3f;

bool NearGoal(const glm::vec3& position, const glm::vec3& goal) {
    const glm::vec2 offset(position.x - goal.x, position.z - goal.z);
    return glm::dot(offset, offset) < TURN_ROUND * TURN_ROUND;
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// The same agents on a dtCrowd of their own, on the engine's mesh, with the engine crowd's settings.
class RawCrowd {
public:
    RawCrowd(CrowdLevel& level, const dtCrowd& engineCrowd, const dtCrowdAgentParams& params) : _level(level) {
        _crowd = dtAllocCrowd();
        _crowd->init(level.navigation->settings().maxAgents, level.navigation->settings().agentRadius,
                     level.navigation->navMesh());
        for (int i = 0; i < 4; ++i)
            _crowd->setObstacleAvoidanceParams(i, engineCrowd.getObstacleAvoidanceParams(i));
        const std::size_t count = level.starts.size();
        _outward.assign(count, true);
        _targets.resize(count);
        _positions.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            Nearest(level.starts[i], _positions[i]);
            _crowd->addAgent(&_positions[i].x, &params);
            const dtPolyRef poly = Nearest(level.goals[i], _targets[i]);
            _crowd->requestMoveTarget(static_cast<int>(i), poly, &_targets[i].x);
        }
    }
    ~RawCrowd() { dtFreeCrowd(_crowd); }

    /// One frame as a user of the crowd runs it: new targets, the update, then where the agents are.
    void Step() {
        for (std::size_t i = 0; i < _positions.size(); ++i)
            if (NearGoal(_positions[i], _outward[i] ? _level.goals[i] : _level.starts[i])) {
                _outward[i] = !_outward[i];
                const dtPolyRef poly = Nearest(_outward[i] ? _level.goals[i] : _level.starts[i], _targets[i]);
                _crowd->requestMoveTarget(static_cast<int>(i), poly, &_targets[i].x);
            }
        _crowd->update(FRAME, nullptr);
        for (std::size_t i = 0; i < _positions.size(); ++i) {
            const float* position = _crowd->getAgent(static_cast<int>(i))->npos;
            _positions[i] = {position[0], position[1], position[2]};
        }
        benchmark::DoNotOptimize(_positions.data());
    }

    const glm::vec3& position(std::size_t i) const { return _positions[i]; }

private:
    dtPolyRef Nearest(const glm::vec3& point, glm::vec3& nearest) const {
        dtPolyRef poly = 0;
        _crowd->getNavMeshQuery()->findNearestPoly(&point.x, _crowd->getQueryHalfExtents(), _crowd->getFilter(0), &poly,
                                                   &nearest.x);
        return poly;
    }

    CrowdLevel& _level;
    dtCrowd* _crowd = nullptr;
    std::vector<bool> _outward;
    std::vector<glm::vec3> _targets;
    std::vector<glm::vec3> _positions;
};

/// NavMeshAgents stepped by the engine against the same agents on a raw dtCrowd, frame by frame in turn, so both
/// are timed under the same load. The reported time is the engine's; `raw_us` is Detour's, `ratio` engine / raw.
void BM_NavMeshAgentsBesideRawCrowd(benchmark::State& state) {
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
    RawCrowd raw(level, *level.navigation->crowd(), level.navigation->crowd()->getAgent(0)->params);
    auto stepEngine = [&] {
        const Clock::time_point start = Clock::now();
        for (std::size_t i = 0; i < agents.size(); ++i)
            if (NearGoal(agents[i]->transform().position(), outward[i] ? level.goals[i] : level.starts[i])) {
                outward[i] = !outward[i];
                agents[i]->SetDestination(outward[i] ? level.goals[i] : level.starts[i]);
            }
        level.navigation->StepAgents(FRAME);
        return SecondsSince(start);
    };
    auto stepRaw = [&] {
        const Clock::time_point start = Clock::now();
        raw.Step();
        return SecondsSince(start);
    };
    // Whichever side runs first in a frame finds the shared mesh colder: they take turns at going first.
    double engineSeconds = 0.0, rawSeconds = 0.0;
    bool engineFirst = true;
    for (auto _ : state) {
        const double rawFirst = engineFirst ? 0.0 : stepRaw();
        const double engine = stepEngine();
        const double rawStep = engineFirst ? stepRaw() : rawFirst;
        engineFirst = !engineFirst;
        state.SetIterationTime(engine);
        engineSeconds += engine;
        rawSeconds += rawStep;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["raw_us"] = rawSeconds / iterations * 1e6;
    state.counters["ratio"] = engineSeconds / rawSeconds;
    // Both crowds walked the same way: how far apart agent 0 ended up, metres.
    state.counters["drift_m"] = glm::distance(agents[0]->transform().position(), raw.position(0));
}

/// Room_1 as the game loads it, with its navigation.
class Room1 {
public:
    Room1() {
        Prepare(world);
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

/// CalculatePath against the Detour calls it makes (both ends onto the mesh, the polygon path, its corners), in
/// turn. The reported time is the engine's; `raw_us` is Detour's, `ratio` engine / raw.
void BM_CalculatePathBesideRawDetour(benchmark::State& state) {
    Room1 room;
    const dtNavMeshQuery& query = *room.navigation->query();
    const dtQueryFilter filter;
    const float r = room.navigation->settings().agentRadius;
    const float extents[3] = {std::max(2 * r, 0.5f), room.navigation->settings().agentHeight, std::max(2 * r, 0.5f)};
    std::vector<dtPolyRef> polys(1024);
    std::vector<float> straight(256 * 3);
    std::vector<glm::vec3> corners;
    int polyCount = 0, cornerCount = 0;
    auto engineCall = [&] {
        const Clock::time_point started = Clock::now();
        benchmark::DoNotOptimize(room.navigation->CalculatePath(room.from, room.to, corners));
        benchmark::DoNotOptimize(corners.data());
        return SecondsSince(started);
    };
    auto rawCall = [&] {
        const Clock::time_point started = Clock::now();
        dtPolyRef startPoly = 0, endPoly = 0;
        float start[3], end[3];
        query.findNearestPoly(&room.from.x, extents, &filter, &startPoly, start);
        query.findNearestPoly(&room.to.x, extents, &filter, &endPoly, end);
        query.findPath(startPoly, endPoly, start, end, &filter, polys.data(), &polyCount, 1024);
        query.findStraightPath(start, end, polys.data(), polyCount, straight.data(), nullptr, nullptr, &cornerCount,
                               256);
        benchmark::DoNotOptimize(straight.data());
        return SecondsSince(started);
    };
    double engineSeconds = 0.0, rawSeconds = 0.0;
    bool engineFirst = true;
    for (auto _ : state) {
        const double rawFirst = engineFirst ? 0.0 : rawCall();
        const double engine = engineCall();
        const double raw = engineFirst ? rawCall() : rawFirst;
        engineFirst = !engineFirst;
        state.SetIterationTime(engine);
        engineSeconds += engine;
        rawSeconds += raw;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["raw_us"] = rawSeconds / iterations * 1e6;
    state.counters["ratio"] = engineSeconds / rawSeconds;
    state.counters["polygons"] = polyCount;
    state.counters["corners"] = static_cast<double>(corners.size());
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

BENCHMARK(BM_NavMeshAgentsBesideRawCrowd)->Arg(1)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalculatePathBesideRawDetour)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawDetourFindPath)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildRoom1NavMesh)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
