#pragma once

#include "core/EngineModule.h"
#include "core/Ref.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class BulletWorld;
class Collider;
class ColliderBody;
class MergedStatics;
class Scene;
class World;

/// The collision world of one World, installed as its Physics module: every enabled collider on an active object,
/// the trigger pairs, and the query settings. Each frame, at the physics step, it catches up with moved colliders
/// and delivers trigger enter and exit; queries catch up before they run, so a collider moved, switched on or
/// reshaped earlier in the frame is always seen. A world installed without one has no collisions: colliders stay
/// out of any physics and queries hit nothing.
class PhysicsWorld final : public EngineModule {
public:
    static constexpr ModuleSlot SLOT = ModuleSlot::Physics;

    /// `world` must outlive this module (it does when the world owns it).
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Whether queries that are not told otherwise hit triggers (true, as the platform does).
    bool queriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }

    /// Brings moved and reshaped colliders up to date.
    void SyncTransforms();
    /// Bakes the static box and mesh colliders of `scene` (of every scene when null) into one triangle mesh that
    /// queries walk as one tree; done by itself when a scene has loaded. Static means: solid, not kinematic, not
    /// moved by a module, and neither it nor an object above it on a moving layer. Queries, layers and trigger
    /// volumes answer as before, with each collider's own hits. A merged collider that later moves, changes shape
    /// or leaves is taken out of the mesh again and stands on its own.
    void MergeStaticColliders(const Scene* scene = nullptr);
    /// Layers whose objects move (doors, pickups): their colliders are never merged.
    void SetMovingLayers(int layerMask) { _movingLayers = layerMask; }
    /// Colliders now answered for by merged meshes.
    std::size_t mergedColliderCount() const;
    /// The physics step of the frame: SyncTransforms, then trigger enter and exit.
    void Step() override;

    /// The physics of the running world; null, with one logged error naming `who` (a query, a component), when
    /// the world runs without physics or no world runs.
    static PhysicsWorld* Find(std::string_view who);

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

    void Add(Collider& collider);
    /// Takes the collider out; the trigger volumes it was in get their exit unless `silently`.
    void Remove(Collider& collider, bool silently = false);
    void Refresh(Collider& collider);
    void MarkShapeChanged(Collider& collider);
    void Attach(ColliderBody& body);
    void Detach(ColliderBody& body);
    void Reshape(ColliderBody& body);
    bool Mergeable(const ColliderBody& body, const Scene* scene) const;
    /// Takes the body out of its merged mesh; it is then out of the Bullet world until attached.
    void Unmerge(ColliderBody& body);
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
    std::vector<std::unique_ptr<MergedStatics>> _merged;
    int _movingLayers = 0;
    std::uint64_t _sceneLoadedToken = 0;
};

} // namespace Engine
