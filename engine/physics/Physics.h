#pragma once

#include "physics/QueryTriggerInteraction.h"
#include "physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <limits>
#include <vector>

namespace Engine {

class Collider;

/// Collision queries on the current world's physics. Every query sees the colliders as they are at the moment
/// of the call (moved, switched or reshaped earlier in the frame included); disabled colliders and colliders on
/// inactive objects are never hit. Distances in metres; a layer mask has bit n set for layer n.
class Physics {
public:
    /// Every layer but "Ignore Raycast" (layer 2).
    static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << 2);
    static constexpr int ALL_LAYERS = ~0;
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    /// The closest collider along the ray within maxDistance. A ray that starts inside a collider does not hit
    /// that collider. A zero direction hits nothing.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = INFINITE_DISTANCE, int layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = INFINITE_DISTANCE,
                        int layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The closest collider between start and end.
    static bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
                         int layerMask = DEFAULT_RAYCAST_LAYERS,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const glm::vec3& start, const glm::vec3& end, int layerMask = DEFAULT_RAYCAST_LAYERS,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether any collider overlaps or touches the sphere.
    static bool CheckSphere(const glm::vec3& center, float radius, int layerMask = DEFAULT_RAYCAST_LAYERS,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider that overlaps or touches the sphere, each once. The pointers are valid in this frame.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = ALL_LAYERS,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// The world's rule for queries told QueryTriggerInteraction::UseGlobal (true: they hit triggers).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    /// Brings the physics up to date with moved colliders now (queries do it themselves).
    static void SyncTransforms();

    /// The longest ray traced; an infinite maxDistance stops here.
    static constexpr float MAX_RAY_DISTANCE = 10000.0f;
};

} // namespace Engine
