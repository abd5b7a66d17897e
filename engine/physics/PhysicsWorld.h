#pragma once

#include "core/Ref.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class BulletWorld;
class Collider;
class ColliderBody;
class World;

/// The collision world of one World: every enabled collider on an active object, the trigger pairs, and the
/// query settings. Made on first use and owned by its World (it dies with it). Each frame, at the physics step, it
/// catches up with moved colliders and delivers trigger enter and exit; queries catch up before they run, so a
/// collider moved, switched on or reshaped earlier in the frame is always seen.
class PhysicsWorld {
public:
    /// The physics of the current world, made on first use.
    static PhysicsWorld& Current();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Whether queries that are not told otherwise hit triggers (true, as the platform does).
    bool queriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }

    /// Brings moved and reshaped colliders up to date.
    void SyncTransforms();
    /// The physics step of the frame: SyncTransforms, then trigger enter and exit.
    void Step();

    std::size_t colliderCount() const { return _bodies.size(); }
    /// Trigger pairs currently overlapping.
    std::size_t triggerPairCount() const { return _pairs.size(); }

    /// For the physics module's own queries.
    BulletWorld& bullet() { return *_bullet; }
    /// Moves the collider's object by `offset` (world space, metres) and brings its collider up to date at once:
    /// how a character controller moves itself.
    void MoveObject(Collider& collider, const glm::vec3& offset);

private:
    friend class Collider;
    struct TriggerPair {
        ColliderBody* first;
        ColliderBody* second;
        bool entered = false; // its enter has been delivered, so leaving owes an exit
        bool SameAs(const TriggerPair& other) const { return first == other.first && second == other.second; }
    };
    struct TriggerEvent {
        Ref<Collider> first;
        Ref<Collider> second;
    };

    explicit PhysicsWorld(World& world);
    void Add(Collider& collider);
    /// Takes the collider out; the trigger volumes it was in get their exit unless `silently`.
    void Remove(Collider& collider, bool silently = false);
    void Refresh(Collider& collider);
    void MarkShapeChanged(Collider& collider);
    void Attach(ColliderBody& body);
    void Detach(ColliderBody& body);
    void Reshape(ColliderBody& body);
    std::vector<TriggerPair> FindTriggerPairs();
    void UpdateTriggers();
    TriggerPair* FindPair(const TriggerEvent& event);
    static void Deliver(const TriggerEvent& event, bool enter);

    World* _world;
    std::unique_ptr<BulletWorld> _bullet;
    std::vector<ColliderBody*> _bodies;
    std::vector<ColliderBody*> _reshaped;
    std::vector<TriggerPair> _pairs;
    std::uint64_t _syncedPoses = 0;
    bool _queriesHitTriggers = true;
};

} // namespace Engine
