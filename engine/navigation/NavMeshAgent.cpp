/*
 * Keeps one agent's settings and path state, and passes its requests on to the NavigationWorld it
 * attaches to in OnEnable. That pointer is null while the agent is disabled, so the methods that
 * need the crowd test it first. Path state changes here go through SetState, which also discards
 * the cached remaining distance. Colliders marked as moving keep the mark through a disable and
 * lose it in OnDestroy.
 */
#include "navigation/NavMeshAgent.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "data/TypeRegistry.h"
#include "navigation/NavigationWorld.h"
#include "physics/Collider.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Engine {

NavMeshAgent::NavMeshAgent() = default;

NavMeshAgent::~NavMeshAgent() {
    // Normally gone already through OnDisable; the crowd must not keep a slot for a freed agent.
    if (_navigation)
        _navigation->Detach(*this);
}

void NavMeshAgent::SetSpeed(float metresPerSecond) {
    _speed = std::max(metresPerSecond, 0.0f);
}

void NavMeshAgent::SetAcceleration(float metresPerSecondSquared) {
    _acceleration = std::max(metresPerSecondSquared, 0.0f);
    // An attached agent passes the change on at once; otherwise the value is only stored.
    if (_navigation)
        _navigation->ApplyParameters(*this);
}

void NavMeshAgent::SetAvoidanceQuality(int quality) {
    // Out-of-range levels are pulled to the nearest end: 7 becomes 4 and -1 becomes 0.
    _avoidanceQuality = std::clamp(quality, 0, 4);
    if (_navigation)
        _navigation->ApplyParameters(*this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!_navigation) {
        Warn(fmt::format("SetDestination({:.2f}, {:.2f}, {:.2f}) on a disabled agent does nothing; enable it first",
                         target.x, target.y, target.z));
        return false;
    }
    return _navigation->RequestDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
    if (_navigation)
        _navigation->ResetDestination(*this);
    // Runs for a disabled agent too, so remainingDistance() reads 0 afterwards instead of the
    // infinity of a failed path.
    SetState(PathState::None);
}

float NavMeshAgent::remainingDistance() const {
    switch (_state) {
    case PathState::None:
        return 0.0f;
    case PathState::Pending:
    case PathState::Failed:
        return std::numeric_limits<float>::infinity();
    case PathState::Arrived:
        // Arriving need not mean standing exactly on the destination, so this is the straight
        // distance still left, not 0.
        return glm::distance(transform().position(), _destination);
    case PathState::Moving:
        break;
    }
    if (!_navigation)
        return std::numeric_limits<float>::infinity();
    // Polled by game code far more often than the path changes: measured once per navigation step.
    if (_remainingStep != _navigation->_steps) {
        _remaining = _navigation->RemainingDistance(*this);
        _remainingStep = _navigation->_steps;
    }
    return _remaining;
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    if (!_navigation) {
        Warn(fmt::format("Warp({:.2f}, {:.2f}, {:.2f}) on a disabled agent does nothing; enable it first", position.x,
                         position.y, position.z));
        return false;
    }
    // Cleared before placing, so the old path is not kept when no mesh is found near the position.
    SetState(PathState::None);
    return _navigation->Place(*this, position);
}

std::vector<glm::vec3> NavMeshAgent::PathCorners() const {
    std::vector<glm::vec3> corners;
    if (_navigation && hasPath())
        _navigation->AgentCorners(*this, corners);
    return corners;
}

void NavMeshAgent::OnEnable() {
    // Marked at the agent's first step, once the Start calls of its frame have added their colliders.
    _collidersMarked = false;
    _navigation = NavigationWorld::Find(fmt::format("The NavMeshAgent on '{}'", Path()));
    // When no navigation world is found the agent stays unattached and acts as a disabled one:
    // settings are stored, requests warn and return false.
    if (_navigation)
        _navigation->Attach(*this);
}

void NavMeshAgent::OnDisable() {
    if (_navigation)
        _navigation->Detach(*this);
    // Cleared only after Detach; the destructor then finds null and does not detach a second time.
    _navigation = nullptr;
    _velocity = glm::vec3(0.0f);
    SetState(PathState::None);
}

void NavMeshAgent::OnDestroy() {
    for (const Ref<Collider>& collider : _markedColliders)
        if (collider)
            collider->SetMovesItself(false);
    _markedColliders.clear();
}

void NavMeshAgent::MarkMovingColliders() {
    std::vector<Collider*> colliders;
    gameObject().GetComponentsInChildren(colliders, true);
    for (Collider* collider : colliders) {
        // A collider that already counts as moving is not recorded, so OnDestroy resets only what
        // this agent changed, and marking again after a re-enable adds no duplicates.
        if (collider->movesItself())
            continue;
        collider->SetMovesItself(true);
        _markedColliders.emplace_back(collider);
    }
    _collidersMarked = true;
}

void NavMeshAgent::SetState(PathState state) {
    _state = state;
    // A step number the counter does not reach in practice, so the next remainingDistance()
    // measures afresh even within the same navigation step.
    _remainingStep = ~0ull;
}

void NavMeshAgent::Warn(const std::string& what) const {
    Debug::LogWarning(fmt::format("NavMeshAgent on '{}': {}", Path(), what));
}

// Only the settings are described; path state, velocity and crowd slot belong to the running agent
// and are left out.
void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& type) {
    type.Base<Behaviour>()
        .Field("speed", &NavMeshAgent::_speed)
        .Field("acceleration", &NavMeshAgent::_acceleration)
        .Field("angularSpeed", &NavMeshAgent::_angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::_stoppingDistance)
        .Field("autoBraking", &NavMeshAgent::_autoBraking)
        .Field("avoidanceQuality", &NavMeshAgent::_avoidanceQuality)
        .Field("isStopped", &NavMeshAgent::_isStopped);
}

} // namespace Engine
