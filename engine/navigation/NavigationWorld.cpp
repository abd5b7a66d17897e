/*
 * Keeps one Detour mesh, path query and crowd for a world and moves its agents over them. Rebuild
 * gathers the level's geometry and hashes it, then keeps the present mesh, installs cached bytes
 * or builds new ones; InstallMesh puts the agents back afterwards. Attaching, placing, destination
 * requests and the public point and path queries pass EnsureMesh first, which rebuilds when _dirty
 * is set. A step hands speeds to the crowd, updates it, then copies positions, velocities and path
 * states back to the agents. A _crowdIndex is valid only for the crowd now alive; -1 means the
 * agent is not in it.
 */
#include "navigation/NavigationWorld.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/World.h"
#include "navigation/NavMeshAgent.h"
#include "navigation/NavMeshBuilder.h"
#include "navigation/NavMeshGeometry.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <numbers>
#include <type_traits>

namespace Engine {

// The header spells polygon references as std::uint32_t so that it need not include Detour. With
// 64-bit references the definitions here would no longer match those declarations, nor could
// _polys be handed to Detour.
static_assert(std::is_same_v<dtPolyRef, std::uint32_t>, "Debian's Detour keeps polygon references 32-bit");

namespace {

constexpr int MAX_SEARCH_NODES = 2048;
// Both the size of _polys and the limit passed to findPath; the two must stay equal, or Detour
// could write past the buffer. MAX_CORNERS does the same for _straight, at three floats a corner.
constexpr int MAX_PATH_POLYS = 1024;
constexpr int MAX_CORNERS = 256;
constexpr std::size_t MAX_CACHED_MESHES = 4;
// Closer than this to the destination counts as there, whatever the stopping distance: the crowd's own slowing
// down only ever approaches the point.
constexpr float ARRIVAL_EPSILON = 0.05f;
// Below this speed an agent keeps its heading.
constexpr float TURN_MIN_SPEED = 0.05f;
constexpr float DEBUG_LIFT = 0.05f;

glm::vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

std::string Show(const glm::vec3& p) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z);
}

/// Turns the transform about the vertical towards `velocity` by at most `maxRadians`.
void TurnTowards(Transform& transform, const glm::vec3& velocity, float maxRadians) {
    // Compares squared horizontal speeds, which saves a root. Near zero the direction of the
    // velocity is mostly noise and would make a standing agent spin.
    if (velocity.x * velocity.x + velocity.z * velocity.z < TURN_MIN_SPEED * TURN_MIN_SPEED)
        return;
    const glm::vec3 forward = transform.forward();
    // Headings are measured from +Z towards +X: forward (0, 0, 1) gives 0 and (1, 0, 0) gives a
    // quarter turn.
    const float current = std::atan2(forward.x, forward.z);
    const float wanted = std::atan2(velocity.x, velocity.z);
    // The remainder picks the shorter way round. From 170 to -170 degrees the plain difference is
    // -340, which becomes +20.
    float turn = std::remainder(wanted - current, 2.0f * std::numbers::pi_v<float>);
    turn = std::clamp(turn, -maxRadians, maxRadians);
    // A transform that already faces the right way but is pitched up or down still goes on,
    // because the rotation set below is purely about the vertical and so levels it.
    if (std::abs(turn) < 1e-5f && std::abs(forward.y) < 1e-5f)
        return;
    transform.SetRotation(glm::angleAxis(current + turn, glm::vec3(0.0f, 1.0f, 0.0f)));
}

} // namespace

// Detour's objects come from its own allocator, so each must go back through the matching dtFree
// function; a plain delete would not fit.
void NavigationWorld::Deleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void NavigationWorld::Deleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}
void NavigationWorld::Deleter::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

// The scratch buffers get their full size here, since Detour writes into them through raw
// pointers. An unload only marks the mesh stale, while a load rebuilds at once. As _dirty starts
// out true, a level that was loaded before this module existed is built on first use.
NavigationWorld::NavigationWorld(World& world, NavigationSettings settings)
    : _world(world), _settings(std::move(settings)), _polys(MAX_PATH_POLYS), _straight(MAX_CORNERS * 3) {
    _unloadedToken = _world.sceneUnloaded.Add([this](const std::string&) { _dirty = true; });
    _loadedToken = _world.sceneLoaded.Add([this](const std::string&) { Rebuild(); });
}

// The listeners capture this and must go before the object does. Agents may outlive the module, so
// their back pointers and crowd indices are cleared. The members are then destroyed in reverse
// order of declaration, which frees the crowd and query before the mesh they point into.
NavigationWorld::~NavigationWorld() {
    _world.sceneUnloaded.Remove(_unloadedToken);
    _world.sceneLoaded.Remove(_loadedToken);
    for (NavMeshAgent* agent : _agents) {
        agent->_navigation = nullptr;
        agent->_crowdIndex = -1;
    }
}

NavigationWorld* NavigationWorld::Find(const std::string& who) {
    NavigationWorld* found = World::HasCurrent() ? World::Current().Find<NavigationWorld>() : nullptr;
    if (!found)
        Debug::LogError(fmt::format("{} needs navigation, but the world runs without it: install a NavigationWorld "
                                    "(InstallNavigation) before making agents.",
                                    who));
    return found;
}

// --- the step ---------------------------------------------------------------------------------------------

void NavigationWorld::Step() {
    StepAgents(Time::deltaTime());
}

// Does not call EnsureMesh: after an unload the agents go on over the mesh at hand until something
// else triggers the rebuild. Without a crowd, or with zero or negative time, nothing changes.
void NavigationWorld::StepAgents(float seconds) {
    if (!_crowd || seconds <= 0.0f)
        return;
    ++_steps;
    for (NavMeshAgent* agent : _agents) {
        // Stands before the index check, so agents that are off the mesh get this too.
        if (!agent->_collidersMarked)
            agent->MarkMovingColliders();
        // Speed limits must be set before the update, which reads them; the results are read in a
        // second loop, because the crowd moves all its agents together.
        if (agent->_crowdIndex >= 0)
            PrepareAgent(*agent);
    }
    _crowd->update(seconds, nullptr);
    for (NavMeshAgent* agent : _agents)
        if (agent->_crowdIndex >= 0) {
            FollowCrowd(*agent, seconds);
            UpdatePathState(*agent);
        }
}

void NavigationWorld::PrepareAgent(NavMeshAgent& agent) {
    dtCrowdAgent* crowdAgent = _crowd->getEditableAgent(agent._crowdIndex);
    float speed = agent._isStopped ? 0.0f : agent._speed;
    if (agent._autoBraking && agent._state == NavMeshAgent::PathState::Moving) {
        // Slow down so that the speed reaches zero at the stopping point, braking as hard as the agent accelerates.
        bool goalInSight = false;
        const float distance = DistanceToGoal(agent._crowdIndex, goalInSight);
        if (goalInSight) {
            // From v² = 2ad: with acceleration 8 and 1 m left the cap is sqrt(16) + 0.05 = 4.05
            // m/s, and with 0.25 m left it is 2.05. The small addition keeps the cap above zero,
            // so the agent can still creep the last bit instead of stalling short of the point.
            const float left = std::max(distance - agent._stoppingDistance, 0.0f);
            speed = std::min(speed, std::sqrt(2.0f * agent._acceleration * left) + ARRIVAL_EPSILON);
        }
    }
    // Written straight into the crowd's own copy of the parameters, so the cap lasts until the
    // next step or ApplyParameters call replaces it.
    crowdAgent->params.maxSpeed = speed;
}

void NavigationWorld::FollowCrowd(NavMeshAgent& agent, float seconds) {
    const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent._crowdIndex);
    const glm::vec3 position = ToVec(crowdAgent->npos);
    agent._velocity = ToVec(crowdAgent->vel);
    Transform& transform = agent.transform();
    // _placedAt is the position last written from the crowd. While the crowd's position stays the
    // same the transform is not written, which spares a resting agent needless transform changes.
    if (position != agent._placedAt) {
        transform.SetPosition(position);
        agent._placedAt = position;
    }
    TurnTowards(transform, agent._velocity, glm::radians(agent._angularSpeed) * seconds);
}

void NavigationWorld::UpdatePathState(NavMeshAgent& agent) {
    using State = NavMeshAgent::PathState;
    const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent._crowdIndex);
    // The crowd plans paths over one or more updates, so a request stays Pending until its target
    // turns valid or fails. An agent that becomes Moving here goes on to the arrival test in the
    // same step.
    if (agent._state == State::Pending) {
        if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID)
            agent.SetState(State::Moving);
        else if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            agent.Warn(fmt::format("no path leads to {}; the agent stands still", Show(agent._destination)));
            agent.SetState(State::Failed);
            return;
        }
    }
    if (agent._state != State::Moving)
        return;
    bool goalInSight = false;
    const float distance = DistanceToGoal(agent._crowdIndex, goalInSight);
    // The larger of the two distances applies: a stopping distance of 0 still arrives within 0.05
    // m, and one of 1.5 arrives at 1.5 m. Clearing the target afterwards keeps the crowd from
    // steering on towards the exact point.
    if (goalInSight && distance <= std::max(agent._stoppingDistance, ARRIVAL_EPSILON)) {
        _crowd->resetMoveTarget(agent._crowdIndex);
        agent.SetState(State::Arrived);
    }
}

// Adds up the way from the agent through the corners the crowd currently looks ahead to. The crowd
// holds just the next few, so the sum is the full distance only when goalInSight comes back true;
// otherwise it ends at the last corner known. For an agent at (0, 0, 0) with corners (3, 0, 0) and
// (3, 0, 4) it is 3 + 4 = 7.
float NavigationWorld::DistanceToGoal(int crowdIndex, bool& goalInSight) const {
    const dtCrowdAgent* crowdAgent = _crowd->getAgent(crowdIndex);
    const int count = crowdAgent->ncorners;
    // With no corner left to steer by, the straight line to the target is used and the goal counts
    // as in sight.
    if (count == 0) {
        goalInSight = true;
        return dtVdist(crowdAgent->npos, crowdAgent->targetPos);
    }
    // Detour flags the corner that ends the whole path; if the last one held lacks the flag, more
    // corners follow.
    goalInSight = (crowdAgent->cornerFlags[count - 1] & DT_STRAIGHTPATH_END) != 0;
    float distance = dtVdist(crowdAgent->npos, &crowdAgent->cornerVerts[0]);
    for (int i = 1; i < count; ++i)
        distance += dtVdist(&crowdAgent->cornerVerts[(i - 1) * 3], &crowdAgent->cornerVerts[i * 3]);
    return distance;
}

// --- agents -----------------------------------------------------------------------------------------------

void NavigationWorld::Attach(NavMeshAgent& agent) {
    // Attaching twice keeps one entry. The agent is listed before EnsureMesh so that a rebuild
    // there includes it, and it stays listed if placing fails, so that a later mesh can pick it
    // up.
    if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end())
        _agents.push_back(&agent);
    agent._navigation = this;
    EnsureMesh();
    Place(agent, agent.transform().position());
}

void NavigationWorld::Detach(NavMeshAgent& agent) {
    // Must run while _crowdIndex still names the agent's slot, or the crowd would keep steering an
    // agent nobody owns.
    RemoveFromCrowd(agent);
    std::erase(_agents, &agent);
    agent._navigation = nullptr;
}

// Puts the agent into the crowd at the mesh point nearest position and moves its transform there.
// Any earlier slot is given up first, so calling it again never leaves the agent in the crowd
// twice. The new slot has no target: a caller that wants the agent to walk on must request the
// destination again, as InstallMesh does.
bool NavigationWorld::Place(NavMeshAgent& agent, const glm::vec3& position) {
    EnsureMesh();
    if (!_crowd) {
        agent.Warn("the scene has no navigation mesh; the agent stays where it is");
        return false;
    }
    glm::vec3 nearest;
    if (!NearestPoly(position, nearest)) {
        agent.Warn(
            fmt::format("no navigation mesh near {}; the agent stays off it until warped onto it", Show(position)));
        RemoveFromCrowd(agent);
        return false;
    }
    RemoveFromCrowd(agent);
    const dtCrowdAgentParams params = AgentParams(agent);
    agent._crowdIndex = _crowd->addAgent(&nearest.x, &params);
    // addAgent returns -1 when no slot is free, and that value serves directly as the mark for
    // being off the crowd.
    if (agent._crowdIndex < 0) {
        Debug::LogError(fmt::format("NavMeshAgent on '{}': the crowd is full ({} agents, \"maxAgents\" in {})",
                                    agent.Path(), _settings.maxAgents, NavigationSettings::FILE));
        return false;
    }
    agent._velocity = glm::vec3(0.0f);
    // Recording the snapped point means the next FollowCrowd writes the transform only if the
    // crowd really moved the agent.
    agent._placedAt = nearest;
    agent.transform().SetPosition(nearest);
    return true;
}

void NavigationWorld::RemoveFromCrowd(NavMeshAgent& agent) {
    if (agent._crowdIndex >= 0 && _crowd)
        _crowd->removeAgent(agent._crowdIndex);
    agent._crowdIndex = -1;
}

void NavigationWorld::ApplyParameters(NavMeshAgent& agent) {
    // An agent outside the crowd needs nothing here, since Place reads its parameters afresh on
    // entry.
    if (agent._crowdIndex < 0 || !_crowd)
        return;
    const dtCrowdAgentParams params = AgentParams(agent);
    _crowd->updateAgentParameters(agent._crowdIndex, &params);
}

dtCrowdAgentParams NavigationWorld::AgentParams(const NavMeshAgent& agent) const {
    // Quality 0 turns obstacle avoidance off, and 1 to 4 choose the preset slots 0 to 3 filled by
    // ConfigureCrowd. A quality of 3 uses slot 2, and 9 is clamped to 4 and uses slot 3.
    const int quality = std::clamp(agent._avoidanceQuality, 0, 4);
    dtCrowdAgentParams params{};
    params.radius = _settings.agentRadius;
    params.height = _settings.agentHeight;
    params.maxAcceleration = std::max(agent._acceleration, 0.0f);
    params.maxSpeed = agent._isStopped ? 0.0f : std::max(agent._speed, 0.0f);
    // Both ranges grow with the agent: a radius of 0.35 looks for neighbours within 4.2 m and
    // shortens its path over up to 10.5 m.
    params.collisionQueryRange = _settings.agentRadius * 12.0f;
    params.pathOptimizationRange = _settings.agentRadius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (quality > 0)
        params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = static_cast<unsigned char>(std::max(quality - 1, 0));
    params.queryFilterType = 0;
    return params;
}

// Snaps the target to the mesh, checks that it can be reached and only then asks the crowd. An
// agent that is off the mesh first gets another chance to be placed where it stands. True means
// the request was accepted; the state is Pending, and the crowd may still fail it in a later step.
bool NavigationWorld::RequestDestination(NavMeshAgent& agent, const glm::vec3& target) {
    EnsureMesh();
    if (agent._crowdIndex < 0 && !Place(agent, agent.transform().position()))
        return RefuseDestination(agent,
                                 fmt::format("SetDestination{}: the agent is not on a navigation mesh", Show(target)));
    glm::vec3 nearest;
    const dtPolyRef targetPoly = NearestPoly(target, nearest);
    if (!targetPoly)
        return RefuseDestination(
            agent, fmt::format("SetDestination{}: no navigation mesh near it; the agent stands still", Show(target)));
    const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent._crowdIndex);
    agent._destination = nearest;
    // Checked up front because the crowd accepts a partial path and would walk the agent to the
    // closest point it can reach.
    if (!Reaches(crowdAgent->corridor.getFirstPoly(), ToVec(crowdAgent->npos), targetPoly, nearest))
        return RefuseDestination(agent, fmt::format("SetDestination{}: no path leads there from {}; the agent stands "
                                                    "still",
                                                    Show(target), Show(ToVec(crowdAgent->npos))));
    _crowd->requestMoveTarget(agent._crowdIndex, targetPoly, &nearest.x);
    agent.SetState(NavMeshAgent::PathState::Pending);
    return true;
}

bool NavigationWorld::RefuseDestination(NavMeshAgent& agent, const std::string& why) {
    // A chase re-aims twice a second: a target out of reach is told once, not at every try.
    if (agent._state != NavMeshAgent::PathState::Failed)
        agent.Warn(why);
    // The warning above reads the old state, so Failed may be set only after it. A later accepted
    // request sets Pending, which lets the next refusal warn again.
    ResetDestination(agent);
    agent.SetState(NavMeshAgent::PathState::Failed);
    return false;
}

void NavigationWorld::ResetDestination(NavMeshAgent& agent) {
    if (agent._crowdIndex >= 0 && _crowd)
        _crowd->resetMoveTarget(agent._crowdIndex);
}

// Measures the agent's whole corridor, not just the few corners that DistanceToGoal sees. Infinity
// stands for having no path, so a test such as "less than 2" cannot mistake that for arrival.
float NavigationWorld::RemainingDistance(const NavMeshAgent& agent) const {
    std::vector<glm::vec3> corners;
    if (!AgentCorners(agent, corners))
        return std::numeric_limits<float>::infinity();
    float distance = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
        distance += glm::distance(corners[i - 1], corners[i]);
    return distance;
}

bool NavigationWorld::AgentCorners(const NavMeshAgent& agent, std::vector<glm::vec3>& corners) const {
    corners.clear();
    if (agent._crowdIndex < 0 || !_crowd)
        return false;
    const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent._crowdIndex);
    const dtPathCorridor& corridor = crowdAgent->corridor;
    if (corridor.getPathCount() == 0)
        return false;
    StraightPath(ToVec(crowdAgent->npos), ToVec(corridor.getTarget()), corridor.getPath(), corridor.getPathCount(),
                 corners);
    return !corners.empty();
}

// --- the mesh ---------------------------------------------------------------------------------------------

void NavigationWorld::EnsureMesh() {
    if (_dirty)
        Rebuild();
}

bool NavigationWorld::Rebuild() {
    // Cleared first, because placing agents below calls EnsureMesh again and would otherwise start
    // another rebuild inside this one. It also means a level without floor is not gathered anew at
    // every query.
    _dirty = false;
    const NavMeshGeometry geometry = NavMeshGeometry::Gather(_world, _settings);
    if (geometry.empty()) {
        DropMesh();
        return false;
    }
    const std::uint64_t hash = geometry.Hash(_settings);
    // Same geometry and settings: mesh, crowd and agents are left untouched, so nobody loses a
    // path.
    if (_navMesh && hash == _meshHash)
        return true;
    if (const std::vector<unsigned char>* cached = Cached(hash))
        return InstallMesh(*cached, hash);

    const auto started = std::chrono::steady_clock::now();
    std::string error;
    std::vector<unsigned char> data = NavMeshBuilder::Build(geometry, _settings, error);
    const std::string scene = _world.activeScene().name();
    // A failed build is not cached and not retried by EnsureMesh; the next scene change or a
    // direct Rebuild call tries again.
    if (data.empty()) {
        Debug::LogWarning(fmt::format("Navigation mesh of scene '{}': {}; agents there cannot walk", scene, error));
        DropMesh();
        return false;
    }
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    Debug::Log(fmt::format("Navigation mesh of scene '{}': {} triangles in, built in {:.1f} ms", scene,
                           geometry.triangleCount(), milliseconds));
    // Installing comes before keeping, as Keep takes the bytes by move and would leave data empty.
    const bool installed = InstallMesh(data, hash);
    Keep(hash, std::move(data));
    return installed;
}

// The pointer leads into _cache and holds only until Keep or ClearCache changes it; InstallMesh
// touches neither.
const std::vector<unsigned char>* NavigationWorld::Cached(std::uint64_t hash) const {
    for (const CachedMesh& cached : _cache)
        if (cached.hash == hash)
            return &cached.data;
    return nullptr;
}

void NavigationWorld::Keep(std::uint64_t hash, std::vector<unsigned char> data) {
    // Evicts the mesh that was built first, not the one used least recently, as a hit does not
    // reorder the list. With four kept, storing a fifth drops the first.
    if (_cache.size() >= MAX_CACHED_MESHES)
        _cache.erase(_cache.begin());
    _cache.push_back({hash, std::move(data)});
}

bool NavigationWorld::InstallMesh(const std::vector<unsigned char>& data, std::uint64_t hash) {
    using State = NavMeshAgent::PathState;
    // Where each agent was heading, to head on there over the new mesh.
    std::vector<std::pair<NavMeshAgent*, bool>> heading;
    // Must be noted before DropMesh, which sets every state to None. The destinations themselves
    // survive it.
    for (NavMeshAgent* agent : _agents)
        heading.emplace_back(agent, agent->_state == State::Pending || agent->_state == State::Moving);
    DropMesh();

    // The mesh owns its copy of the tile (DT_TILE_FREE_DATA); the kept bytes stay for the next load.
    auto* tile = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    std::memcpy(tile, data.data(), data.size());
    _navMesh.reset(dtAllocNavMesh());
    // The mesh takes over the tile only when init succeeds, so after a failure the tile has to be
    // freed here.
    if (!_navMesh || dtStatusFailed(_navMesh->init(tile, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(tile);
        _navMesh.reset();
        Debug::LogError("Navigation: Detour refused the built navigation mesh; agents cannot walk");
        return false;
    }
    _query.reset(dtAllocNavMeshQuery());
    _crowd.reset(dtAllocCrowd());
    if (dtStatusFailed(_query->init(_navMesh.get(), MAX_SEARCH_NODES)) ||
        !_crowd->init(_settings.maxAgents, _settings.agentRadius, _navMesh.get())) {
        Debug::LogError("Navigation: out of memory for the path search or the crowd");
        DropMesh();
        return false;
    }
    ConfigureCrowd();
    _meshHash = hash;

    for (const auto& [agent, wasHeading] : heading) {
        // A copy, because RequestDestination overwrites the agent's _destination while it still
        // reads its target argument. Agents that were not heading anywhere are only placed, and
        // their state stays None.
        const glm::vec3 destination = agent->_destination;
        if (Place(*agent, agent->transform().position()) && wasHeading)
            RequestDestination(*agent, destination);
    }
    return true;
}

void NavigationWorld::DropMesh() {
    // The whole crowd is going away, so slots are not released one by one; the indices are just
    // made invalid before anything can use them on the next crowd.
    for (NavMeshAgent* agent : _agents) {
        agent->_crowdIndex = -1;
        agent->_velocity = glm::vec3(0.0f);
        agent->SetState(NavMeshAgent::PathState::None);
    }
    // The crowd and the query hold raw pointers to the mesh, so they go first.
    _crowd.reset();
    _query.reset();
    _navMesh.reset();
    _meshHash = 0;
}

void NavigationWorld::ConfigureCrowd() {
    // The crowd starts with one setting in every avoidance slot; these are Detour's own four presets, from rough
    // (few sampled velocities) to careful.
    struct Preset {
        unsigned char divisions, rings, depth;
    };
    // A pass tries 1 + rings × divisions velocities, and depth is the number of passes: slot 0
    // tries 11 once, slot 3 tries 22 three times, 66 in all. The order must match the slot numbers
    // AgentParams hands out.
    constexpr Preset PRESETS[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    // Copying slot 0 keeps Detour's values for all the weights that the loop does not set.
    dtObstacleAvoidanceParams params = *_crowd->getObstacleAvoidanceParams(0);
    for (int i = 0; i < 4; ++i) {
        params.velBias = 0.5f;
        params.adaptiveDivs = PRESETS[i].divisions;
        params.adaptiveRings = PRESETS[i].rings;
        params.adaptiveDepth = PRESETS[i].depth;
        _crowd->setObstacleAvoidanceParams(i, &params);
    }
}

int NavigationWorld::polygonCount() const {
    if (!_navMesh)
        return 0;
    const dtNavMesh& mesh = *_navMesh;
    // A mesh made from a single tile has everything in tile 0.
    const dtMeshTile* tile = mesh.getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

// --- queries ----------------------------------------------------------------------------------------------

dtPolyRef NavigationWorld::NearestPoly(const glm::vec3& point, glm::vec3& nearest) const {
    if (!_query)
        return 0;
    const float r = _settings.agentRadius;
    const float h = _settings.agentHeight;
    // Close by first, so a point on a floor does not land on the roof above it; then ever further out.
    const glm::vec3 reaches[] = {
        {std::max(2 * r, 0.5f), h, std::max(2 * r, 0.5f)}, {4, 2 * h, 4}, {16, 8, 16}, {64, 32, 64}};
    // These are half sizes of a search box. With radius 0.35 and height 2 the first reaches 0.7 m
    // sideways and 2 m up and down, the next 4 m each way, and the last 64 m sideways. Only the
    // first box that finds a polygon counts; on a result of 0 the value of nearest must not be
    // used.
    for (const glm::vec3& halfExtents : reaches) {
        dtPolyRef poly = 0;
        _query->findNearestPoly(&point.x, &halfExtents.x, _crowd->getFilter(0), &poly, &nearest.x);
        if (poly)
            return poly;
    }
    return 0;
}

// findPath also succeeds with a partial path that ends at the polygon closest to the goal, so
// success alone is not enough: the last polygon must be the wanted one. It overwrites the shared
// _polys, so searches must not run at the same time.
bool NavigationWorld::Reaches(dtPolyRef fromPoly, const glm::vec3& from, dtPolyRef toPoly, const glm::vec3& to) const {
    int count = 0;
    const dtStatus status =
        _query->findPath(fromPoly, toPoly, &from.x, &to.x, _crowd->getFilter(0), _polys.data(), &count, MAX_PATH_POLYS);
    if (dtStatusFailed(status) || count == 0)
        return false;
    // A search that ran out of room proves nothing: the crowd's own search goes on from there.
    return _polys[static_cast<std::size_t>(count - 1)] == toPoly || dtStatusDetail(status, DT_OUT_OF_NODES) ||
           dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
}

// Appends to corners, so callers clear the vector first. polys may be _polys itself, since the
// corner search only reads it and writes to _straight.
void NavigationWorld::StraightPath(const glm::vec3& from, const glm::vec3& to, const dtPolyRef* polys, int polyCount,
                                   std::vector<glm::vec3>& corners) const {
    int count = 0;
    _query->findStraightPath(&from.x, &to.x, polys, polyCount, _straight.data(), nullptr, nullptr, &count, MAX_CORNERS);
    for (int i = 0; i < count; ++i)
        corners.push_back(ToVec(&_straight[static_cast<std::size_t>(i) * 3]));
}

bool NavigationWorld::FindNearestPoint(const glm::vec3& point, glm::vec3& nearest) {
    EnsureMesh();
    return NearestPoly(point, nearest) != 0;
}

bool NavigationWorld::CalculatePath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) {
    EnsureMesh();
    corners.clear();
    glm::vec3 start, end;
    const dtPolyRef startPoly = NearestPoly(from, start);
    // The second search is skipped when the first found nothing; end is then never read.
    const dtPolyRef endPoly = startPoly ? NearestPoly(to, end) : 0;
    if (!endPoly)
        return false;
    int count = 0;
    const dtStatus status = _query->findPath(startPoly, endPoly, &start.x, &end.x, _crowd->getFilter(0), _polys.data(),
                                             &count, MAX_PATH_POLYS);
    // Stricter than Reaches: a search that ran out of room is refused too, because the corners
    // would stop short of the goal.
    if (dtStatusFailed(status) || count == 0 || _polys[static_cast<std::size_t>(count - 1)] != endPoly)
        return false;
    StraightPath(start, end, _polys.data(), count, corners);
    return !corners.empty();
}

// --- debug drawing ----------------------------------------------------------------------------------------

std::vector<NavDebugLine> NavigationWorld::DebugLines() const {
    std::vector<NavDebugLine> lines;
    AddMeshLines(lines);
    for (const NavMeshAgent* agent : _agents) {
        // An agent with no corners, or just one, adds no line.
        const std::vector<glm::vec3> corners = agent->PathCorners();
        for (std::size_t i = 1; i < corners.size(); ++i)
            lines.push_back({corners[i - 1], corners[i], NavDebugLine::Kind::AgentPath});
    }
    return lines;
}

void NavigationWorld::AddMeshLines(std::vector<NavDebugLine>& lines) const {
    if (!_navMesh)
        return;
    const dtNavMesh& mesh = *_navMesh;
    const dtMeshTile* tile = mesh.getTile(0);
    if (!tile || !tile->header)
        return;
    const glm::vec3 lift(0.0f, DEBUG_LIFT, 0.0f);
    // Reads the polygons straight from the tile. neis holds 0 for an edge with nothing beyond it,
    // otherwise the neighbour's index plus one.
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        // Off-mesh links are stored as polygons too, but have no outline to draw.
        if (poly.getType() != DT_POLYTYPE_GROUND)
            continue;
        for (int j = 0; j < poly.vertCount; ++j) {
            const unsigned short neighbour = poly.neis[j];
            // An inner edge is shared by two polygons: drawn once, by the lower-numbered one.
            if (neighbour != 0 && !(neighbour & DT_EXT_LINK) && neighbour - 1 < i)
                continue;
            const glm::vec3 a = ToVec(&tile->verts[poly.verts[j] * 3]) + lift;
            // The modulo joins the last vertex back to the first and so closes the outline.
            const glm::vec3 b = ToVec(&tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3]) + lift;
            lines.push_back({a, b, neighbour == 0 ? NavDebugLine::Kind::MeshBoundary : NavDebugLine::Kind::MeshEdge});
        }
    }
}

} // namespace Engine
