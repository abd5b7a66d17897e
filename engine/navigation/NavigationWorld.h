#pragma once

#include "core/EngineModule.h"
#include "core/Event.h"
#include "navigation/NavDebugLine.h"
#include "navigation/NavigationSettings.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class dtCrowd;
struct dtCrowdAgentParams;
class dtNavMesh;
class dtNavMeshQuery;

namespace Engine {

class NavMeshAgent;
class World;

/// The navigation of one World, installed as its Navigation module: one navigation mesh for the loaded scenes,
/// built with Recast from their static colliders when a scene loads, a query object on it, and one crowd that
/// steers every enabled NavMeshAgent. The agents step at the frame's navigation step, in game time (a paused game
/// holds them). Built meshes are kept by a hash of their level and settings, so loading a level again skips the
/// build.
class NavigationWorld final : public EngineModule {
public:
    static constexpr ModuleSlot SLOT = ModuleSlot::Navigation;

    /// `world` must outlive this module (it does when the world owns it).
    NavigationWorld(World& world, NavigationSettings settings);
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    /// The navigation of the running world; null, with a logged error naming `who`, when it has none.
    static NavigationWorld* Find(const std::string& who);

    /// The frame's navigation step: StepAgents by the frame's game time.
    void Step() override;
    /// Moves every agent in the crowd by `seconds` of game time and updates its transform and path state.
    void StepAgents(float seconds);

    /// Builds the mesh of the loaded scenes' colliders now, unless the level and settings are unchanged; agents
    /// are put back on the new mesh where they stand and head on to their destinations. False when the level has
    /// no floor (the world then has no mesh). Scene loads call it; call it after building a level in code.
    bool Rebuild();
    /// Forgets every kept mesh and what the current one was built from, so the next Rebuild builds (benchmarks).
    void ClearCache() {
        _cache.clear();
        _meshHash = 0;
    }

    bool hasNavMesh() const { return _navMesh != nullptr; }
    const NavigationSettings& settings() const { return _settings; }
    /// The hash of the level and settings the current mesh was built from (0 without a mesh).
    std::uint64_t meshHash() const { return _meshHash; }
    int polygonCount() const;
    /// Agents enabled in this world (on the mesh or waiting for one).
    std::size_t agentCount() const { return _agents.size(); }

    /// Queries see the mesh of the scenes loaded now (built at once when a load has not built it yet).
    /// The point of the mesh nearest `point`, looked for ever further out up to a few tens of metres.
    bool FindNearestPoint(const glm::vec3& point, glm::vec3& nearest);
    /// The path from the mesh point nearest `from` to the one nearest `to`: its corners, both ends included.
    /// False when either end is off the mesh or the path cannot reach `to`.
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners);

    /// Lines that draw the mesh's polygons and every agent's path, for the debug overlay.
    std::vector<NavDebugLine> DebugLines() const;

    /// The library objects, for benchmarks that time Detour itself beside the engine. Null without a mesh.
    dtNavMesh* navMesh() const { return _navMesh.get(); }
    dtCrowd* crowd() const { return _crowd.get(); }
    dtNavMeshQuery* query() const { return _query.get(); }

private:
    friend class NavMeshAgent;
    struct Deleter {
        void operator()(dtNavMesh* mesh) const;
        void operator()(dtNavMeshQuery* query) const;
        void operator()(dtCrowd* crowd) const;
    };
    struct CachedMesh {
        std::uint64_t hash;
        std::vector<unsigned char> data;
    };

    // Agents (NavMeshAgent calls these).
    void Attach(NavMeshAgent& agent);
    void Detach(NavMeshAgent& agent);
    bool Place(NavMeshAgent& agent, const glm::vec3& position);
    void RemoveFromCrowd(NavMeshAgent& agent);
    bool RequestDestination(NavMeshAgent& agent, const glm::vec3& target);
    /// Stops the agent with no path; warns unless its last destination was refused too. Returns false.
    bool RefuseDestination(NavMeshAgent& agent, const std::string& why);
    void ResetDestination(NavMeshAgent& agent);
    void ApplyParameters(NavMeshAgent& agent);
    dtCrowdAgentParams AgentParams(const NavMeshAgent& agent) const;
    float RemainingDistance(const NavMeshAgent& agent) const;
    bool AgentCorners(const NavMeshAgent& agent, std::vector<glm::vec3>& corners) const;

    // The step.
    void PrepareAgent(NavMeshAgent& agent);
    void FollowCrowd(NavMeshAgent& agent, float seconds);
    void UpdatePathState(NavMeshAgent& agent);
    float DistanceToGoal(int crowdIndex, bool& goalInSight) const;

    // The mesh.
    void EnsureMesh();
    const std::vector<unsigned char>* Cached(std::uint64_t hash) const;
    void Keep(std::uint64_t hash, std::vector<unsigned char> data);
    bool InstallMesh(const std::vector<unsigned char>& data, std::uint64_t hash);
    void DropMesh();
    void ConfigureCrowd();
    std::uint32_t NearestPoly(const glm::vec3& point, glm::vec3& nearest) const;
    bool Reaches(std::uint32_t fromPoly, const glm::vec3& from, std::uint32_t toPoly, const glm::vec3& to) const;
    void StraightPath(const glm::vec3& from, const glm::vec3& to, const std::uint32_t* polys, int polyCount,
                      std::vector<glm::vec3>& corners) const;
    void AddMeshLines(std::vector<NavDebugLine>& lines) const;

    World& _world;
    NavigationSettings _settings;
    std::unique_ptr<dtNavMesh, Deleter> _navMesh;
    std::unique_ptr<dtNavMeshQuery, Deleter> _query;
    std::unique_ptr<dtCrowd, Deleter> _crowd;
    std::uint64_t _meshHash = 0;
    bool _dirty = true;                 // the loaded scenes changed since the mesh was built
    std::vector<NavMeshAgent*> _agents; // enabled agents; each leaves in its OnDisable
    std::vector<CachedMesh> _cache;     // newest last
    std::uint64_t _steps = 0;
    ListenerToken _loadedToken = 0;
    ListenerToken _unloadedToken = 0;
    // Scratch space for path searches.
    mutable std::vector<std::uint32_t> _polys;
    mutable std::vector<float> _straight;
};

} // namespace Engine
