#pragma once

#include "core/Behaviour.h"
#include "core/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Collider;
class NavigationWorld;
template <typename T> class TypeBuilder;

/// Walks its object over the world's navigation mesh, steered by the crowd of the world's NavigationWorld: it
/// follows a path to `destination`, keeps clear of other agents, and in the frame's navigation step moves the
/// object's transform and turns it about the vertical towards where it is going. Enabling the agent puts it on the
/// nearest point of the mesh (as Warp); a disabled agent is out of the crowd and forgets its path. The colliders of
/// its object and of the objects below it (those there at its first step after being enabled) count as moving, so
/// trigger volumes notice the agent entering and leaving them.
class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    /// Top speed, metres per second.
    float speed() const { return _speed; }
    void SetSpeed(float metresPerSecond);
    /// How fast it gains and loses speed, metres per second squared.
    float acceleration() const { return _acceleration; }
    void SetAcceleration(float metresPerSecondSquared);
    /// How fast it turns towards where it is going, degrees per second.
    float angularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond; }
    /// It stops once the path ahead is this short, metres.
    float stoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float metres) { _stoppingDistance = metres; }
    /// Slows down ahead of the stopping point so as to stop there, rather than running on at full speed.
    bool autoBraking() const { return _autoBraking; }
    void SetAutoBraking(bool brakes) { _autoBraking = brakes; }
    /// How carefully it steers round other agents: 0 not at all, 1 to 4 from rough to careful (and costly).
    int avoidanceQuality() const { return _avoidanceQuality; }
    void SetAvoidanceQuality(int quality);

    /// Heads for the point of the mesh nearest `target`. False, with no path, when the agent is not on a mesh, no
    /// mesh is near the target, or no path leads there; the agent then stands still. The first of such refusals in
    /// a row logs a warning.
    bool SetDestination(const glm::vec3& target);
    /// Where the agent is heading (the point on the mesh), or its last destination.
    const glm::vec3& destination() const { return _destination; }
    /// Drops the path; the agent slows to a stop.
    void ResetPath();
    /// Length of the path still ahead, corner by corner from the agent, metres. 0 with no destination; infinite
    /// while a path is being found or when none was, so an arrival test never passes by mistake.
    float remainingDistance() const;
    /// Metres per second, world space.
    const glm::vec3& velocity() const { return _velocity; }
    /// Whether it has a path it is following (false once it has arrived).
    bool hasPath() const { return _state == PathState::Moving; }
    /// A destination was set and its path is not ready yet.
    bool pathPending() const { return _state == PathState::Pending; }
    /// A stopped agent keeps its path but does not walk it.
    bool isStopped() const { return _isStopped; }
    void SetIsStopped(bool stopped) { _isStopped = stopped; }
    /// Puts the agent at the point of the mesh nearest `position`, without walking, and drops its path. False, with
    /// a logged warning, when the agent is disabled or no mesh is near.
    bool Warp(const glm::vec3& position);
    /// Whether the agent stands on the navigation mesh (in the crowd).
    bool isOnNavMesh() const { return _crowdIndex >= 0; }
    /// The path ahead: the agent's position, each corner, the destination. Empty without a path.
    std::vector<glm::vec3> PathCorners() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<NavMeshAgent>& type);

private:
    friend class NavigationWorld;
    enum class PathState { None, Pending, Moving, Arrived, Failed };

    /// Counts the colliders of the object and those below it as moving (trigger volumes notice them).
    void MarkMovingColliders();
    void SetState(PathState state);
    void Warn(const std::string& what) const;

    float _speed = 3.5f;
    float _acceleration = 8.0f;
    float _angularSpeed = 120.0f;
    float _stoppingDistance = 0.0f;
    bool _autoBraking = true;
    int _avoidanceQuality = 3;
    bool _isStopped = false;

    NavigationWorld* _navigation = nullptr; // set while enabled
    int _crowdIndex = -1;
    PathState _state = PathState::None;
    glm::vec3 _destination{0.0f};
    glm::vec3 _velocity{0.0f};
    glm::vec3 _placedAt{0.0f}; // where the last step put the transform
    bool _collidersMarked = false;
    std::vector<Ref<Collider>> _markedColliders;
    mutable float _remaining = 0.0f;
    mutable std::uint64_t _remainingStep = ~0ull; // the navigation step `_remaining` was measured at
};

} // namespace Engine
