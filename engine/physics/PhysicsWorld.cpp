/*
 * Keeps the collision bodies of one world's colliders in step with their objects' transforms, and
 * tells components when moving colliders enter or leave triggers. Changed shapes wait in _reshaped
 * until SyncTransforms rebuilds them, the same pass that copies changed poses. A body stands in
 * the Bullet world alone (inWorld) or shares a tree with other static ones (merged), not both;
 * Unmerge and Detach take it out, Attach puts it back alone. Step synchronises first, then
 * compares the touching pairs with those in _pairs. Trigger callbacks may switch off or destroy
 * colliders, so they run after the lists are settled, and references are tested again around them.
 */
#include "physics/PhysicsWorld.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/GuardedCall.h"
#include "core/Transform.h"
#include "core/World.h"
#include "physics/Collider.h"
#include "physics/bullet/BulletWorld.h"
#include "physics/bullet/ColliderBody.h"
#include "physics/bullet/MergedStatics.h"

#include <fmt/format.h>

#include <algorithm>
#include <concepts>
#include <exception>

namespace Engine {

namespace {

// A transform that counts its changes lets the catch-up be skipped when nothing moved; without that count every
// catch-up compares the pose of every collider.
template <typename T> std::uint64_t PoseVersion() {
    if constexpr (requires {
                      { T::poseVersion() } -> std::convertible_to<std::uint64_t>;
                  }) {
        return T::poseVersion();
    } else {
        // A new number on each call never equals the one stored in _syncedPoses, so SyncTransforms
        // always goes on to compare poses.
        static std::uint64_t unknown = 0;
        return ++unknown;
    }
}

// A character's own parts (a trigger below its object, say) never enter or leave each other.
bool SameBody(const GameObject& a, const GameObject& b) {
    // Starts at a itself, so an object also counts as the same body as itself. Only ancestor and
    // descendant match: two siblings under one parent are still separate.
    for (const GameObject* node = &a; node; node = node->parent())
        if (node == &b)
            return true;
    for (const GameObject* node = b.parent(); node; node = node->parent())
        if (node == &a)
            return true;
    return false;
}

// Tells every active component of `receiver`'s object that `other` entered or left.
void Notify(Collider& receiver, const Ref<Collider>& other, bool enter) {
    // Works on a copy of the list, because a callback may add or remove components and upset a
    // loop over the object's own list.
    std::vector<Ref<Component>> components;
    for (const auto& component : receiver.gameObject().components())
        components.emplace_back(component.get());
    for (const Ref<Component>& component : components) {
        // Tested before each component, since the previous callback may have destroyed the other
        // collider.
        if (!other)
            return;
        if (component && component->isActiveAndEnabled())
            GuardedCall(*component, enter ? "OnTriggerEnter" : "OnTriggerExit", [&] {
                if (enter)
                    component->OnTriggerEnter(*other);
                else
                    component->OnTriggerExit(*other);
            });
    }
}

} // namespace

PhysicsWorld* PhysicsWorld::Find(std::string_view who) {
    PhysicsWorld* physics = World::HasCurrent() ? World::Current().Find<PhysicsWorld>() : nullptr;
    // Told once per world: a query in an Update would otherwise repeat it every frame.
    static std::uint64_t toldWorld = 0;
    const std::uint64_t world = World::HasCurrent() ? World::Current().id() : 0;
    // Only the last world told is remembered. With no current world the id is 0, and the error is
    // logged on every call.
    if (!physics && (toldWorld != world || world == 0)) {
        toldWorld = world;
        Debug::LogError(fmt::format("{}: this world runs without physics, so nothing collides and every query hits "
                                    "nothing; install a PhysicsWorld module when the world is made.",
                                    who));
    }
    return physics;
}

PhysicsWorld::PhysicsWorld(World& world) : _world(&world), _bullet(std::make_unique<BulletWorld>()) {
    _sceneLoadedToken =
        world.sceneLoaded.Add([this](const std::string&) { MergeStaticColliders(&_world->activeScene()); });
}

PhysicsWorld::~PhysicsWorld() {
    // The listener captures this module, so it must be gone before the module is.
    _world->sceneLoaded.Remove(_sceneLoadedToken);
    // The colliders own their bodies and may live on, so they are only disconnected here, and no
    // exits are told.
    for (ColliderBody* body : _bodies) {
        if (body->merged)
            Unmerge(*body);
        Detach(*body);
        body->collider()._physics = nullptr;
    }
}

// --- membership -------------------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
    if (collider._physics == this)
        return;
    if (!collider._body)
        collider._body = std::make_unique<ColliderBody>(collider);
    ColliderBody& body = *collider._body;
    collider._physics = this;
    // The body remembers its place in _bodies, so Remove needs no search.
    body.index = _bodies.size();
    _bodies.push_back(&body);
    // A new collider is usually set up right after it is added: its shape is built at the next sync.
    if (body.reshapeQueued || !body.hasShape() || body.ScaleChanged()) {
        // MarkShapeChanged skips a body whose flag is set, so a leftover flag would keep it out of
        // the queue and leave it without a current shape.
        body.reshapeQueued = false;
        MarkShapeChanged(collider);
        return;
    }
    body.SyncPose();
    Attach(body);
}

void PhysicsWorld::Remove(Collider& collider, bool silently) {
    if (collider._physics != this || !collider._body)
        return;
    ColliderBody& body = *collider._body;
    std::vector<TriggerEvent> exits;
    // Exits are gathered while the pairs still exist but told at the very end, when the collider
    // is fully out and callbacks see consistent lists. A pair whose enter was not told yet gives
    // no exit.
    std::erase_if(_pairs, [&](const TriggerPair& pair) {
        if (pair.first != &body && pair.second != &body)
            return false;
        if (pair.entered)
            exits.push_back({&pair.first->collider(), &pair.second->collider()});
        return true;
    });
    if (body.merged)
        Unmerge(body);
    Detach(body);
    // A body left in the queue would be rebuilt and attached again at the next sync, although its
    // collider has gone.
    std::erase(_reshaped, &body);
    body.reshapeQueued = false;
    // The last body fills the gap: removing index 1 of 4 moves body 3 to index 1. The order of
    // _bodies is therefore not kept, and removing the last one just assigns it to itself.
    _bodies.back()->index = body.index;
    _bodies[body.index] = _bodies.back();
    _bodies.pop_back();
    collider._physics = nullptr;
    if (!silently)
        for (const TriggerEvent& exit : exits)
            Deliver(exit, false);
}

void PhysicsWorld::Refresh(Collider& collider) {
    ColliderBody& body = *collider._body;
    // Only solid static bodies may share a merged tree; one that became a trigger or started
    // moving has to stand alone.
    if (body.merged && body.category() != ColliderBody::STATIC_SOLID) {
        Unmerge(body);
        Attach(body);
    }
    // Bullet was given the category when the body was added, so a change takes effect by removing
    // and adding it again.
    if (body.inWorld && body.category() != body.addedCategory) {
        Detach(body);
        Attach(body);
    }
}

void PhysicsWorld::MarkShapeChanged(Collider& collider) {
    ColliderBody& body = *collider._body;
    if (!body.reshapeQueued) {
        body.reshapeQueued = true;
        _reshaped.push_back(&body);
    }
}

void PhysicsWorld::Attach(ColliderBody& body) {
    if (body.inWorld || !body.hasShape())
        return;
    // Kept so that Refresh can tell when the category no longer matches the one the body was added
    // with.
    body.addedCategory = body.category();
    _bullet->Add(body, body.addedCategory);
    body.inWorld = true;
    _bullet->UpdateBounds(body);
}

void PhysicsWorld::Detach(ColliderBody& body) {
    if (!body.inWorld)
        return;
    _bullet->Remove(body);
    body.inWorld = false;
}

void PhysicsWorld::Reshape(ColliderBody& body) {
    // The body leaves the merged tree and the world before Rebuild replaces the shape they refer
    // to.
    if (body.merged)
        Unmerge(body);
    Detach(body);
    body.Rebuild();
    body.reshapeQueued = false;
    Attach(body);
}

// --- synchronisation --------------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    if (_reshaped.empty() && PoseVersion<Transform>() == _syncedPoses)
        return;
    if (!_reshaped.empty()) {
        std::vector<ColliderBody*> reshaped;
        reshaped.swap(_reshaped);
        for (ColliderBody* body : reshaped)
            Reshape(*body);
    }
    for (ColliderBody* body : _bodies) {
        if (!body->PoseChanged())
            continue;
        // A new scale needs a new shape; a new position or rotation only needs the pose copied.
        if (body->ScaleChanged()) {
            Reshape(*body);
            continue;
        }
        body->SyncPose();
        // A merged body that moved becomes a single one and stays so until MergeStaticColliders
        // runs again.
        if (body->merged) {
            Unmerge(*body);
            Attach(*body);
        } else if (body->inWorld)
            _bullet->UpdateBounds(*body);
    }
    _syncedPoses = PoseVersion<Transform>();
}

void PhysicsWorld::MoveObject(Collider& collider, const glm::vec3& offset) {
    // Has to be read before SetPosition, which changes the pose count. If the count was 41 and in
    // step, and the move makes it 42, storing 42 below lets the next SyncTransforms return at
    // once. If other changes were waiting, the old number stays and the full pass still happens.
    const bool synced = _reshaped.empty() && PoseVersion<Transform>() == _syncedPoses;
    Transform& transform = collider.transform();
    transform.SetPosition(transform.position() + offset);
    if (collider._physics != this)
        return;
    ColliderBody& body = *collider._body;
    body.SyncPose();
    if (body.merged) {
        Unmerge(body);
        Attach(body);
    } else if (body.inWorld)
        _bullet->UpdateBounds(body);
    // Colliders below the object moved too; without any, the world is still in step.
    if (synced && collider.gameObject().children().empty())
        _syncedPoses = PoseVersion<Transform>();
}

// --- merged static colliders -----------------------------------------------------------------------------

void PhysicsWorld::MergeStaticColliders(const Scene* scene) {
    // Mergeable accepts only bodies already in the world, so queued shapes must be built first. A
    // null scene takes the bodies of all scenes.
    SyncTransforms();
    std::vector<ColliderBody*> bodies;
    for (ColliderBody* body : _bodies)
        if (Mergeable(*body, scene))
            bodies.push_back(body);
    // One collider gains nothing from a tree of its own.
    if (bodies.size() < 2)
        return;
    // The bodies leave the world as single ones, or each would be there twice, alone and in the
    // tree.
    for (ColliderBody* body : bodies)
        Detach(*body);
    auto merged = std::make_unique<MergedStatics>(bodies);
    for (ColliderBody* body : bodies)
        body->merged = merged.get();
    _bullet->AddMerged(*merged);
    _merged.push_back(std::move(merged));
}

bool PhysicsWorld::Mergeable(const ColliderBody& body, const Scene* scene) const {
    if (!body.inWorld || body.merged || body.category() != ColliderBody::STATIC_SOLID || !body.IsBoxOrMesh())
        return false;
    if (scene && body.gameObject().scene() != scene)
        return false;
    // A parent on a moving layer carries its children along, so the whole chain is checked. With
    // _movingLayers 256 (bit 8), a wall on layer 0 below an object on layer 8 is refused. The
    // range test keeps the shift within 32 bits.
    for (const GameObject* node = &body.gameObject(); node; node = node->parent())
        if (node->layer() >= 0 && node->layer() < 32 && (_movingLayers & (1 << node->layer())) != 0)
            return false;
    return true;
}

void PhysicsWorld::Unmerge(ColliderBody& body) {
    // Needs a merged body, and leaves it in neither place: the caller attaches it if it should
    // still collide. The tree is taken out of Bullet before the last release frees it.
    MergedStatics* merged = body.merged;
    merged->Release(body);
    body.merged = nullptr;
    if (!merged->empty())
        return;
    _bullet->RemoveMerged(*merged);
    std::erase_if(_merged, [merged](const std::unique_ptr<MergedStatics>& owned) { return owned.get() == merged; });
}

std::size_t PhysicsWorld::mergedColliderCount() const {
    return static_cast<std::size_t>(std::count_if(_bodies.begin(), _bodies.end(),
                                                  [](const ColliderBody* body) { return body->merged != nullptr; }));
}

void PhysicsWorld::Step() {
    // Triggers are judged on the poses of this moment, so the sync comes first.
    SyncTransforms();
    UpdateTriggers();
}

// --- triggers ---------------------------------------------------------------------------------------------

std::vector<PhysicsWorld::TriggerPair> PhysicsWorld::FindTriggerPairs() {
    std::vector<TriggerPair> found;
    _bullet->ForEachCandidatePair([&](ColliderBody& a, ColliderBody& b) {
        if (!(a.isTrigger() || b.isTrigger()) || SameBody(a.gameObject(), b.gameObject()))
            return;
        // Two colliders that both stand still make no pair. The exact contact test comes last, for
        // candidates that passed the cheaper checks.
        if (!(a.collider().movesItself() || b.collider().movesItself()) || !_bullet->Touching(a, b))
            return;
        // The trigger's side hears first; between two triggers the older one.
        const bool aFirst = a.isTrigger() != b.isTrigger()
                                ? a.isTrigger()
                                : a.collider().GetInstanceID() < b.collider().GetInstanceID();
        found.push_back({aFirst ? &a : &b, aFirst ? &b : &a});
    });
    return found;
}

void PhysicsWorld::UpdateTriggers() {
    // With A-B told before and only A-C touching now, A-B gets an exit and A-C an enter; a pair in
    // both lists carries its entered mark over, so its enter is not repeated.
    std::vector<TriggerPair> current = FindTriggerPairs();
    std::vector<TriggerEvent> exits;
    std::vector<TriggerEvent> enters;
    for (const TriggerPair& old : _pairs) {
        auto kept = std::find_if(current.begin(), current.end(), [&](const TriggerPair& p) { return p.SameAs(old); });
        if (kept != current.end())
            kept->entered = old.entered;
        else if (old.entered)
            exits.push_back({&old.first->collider(), &old.second->collider()});
    }
    for (const TriggerPair& pair : current)
        if (!pair.entered)
            enters.push_back({&pair.first->collider(), &pair.second->collider()});
    // Replaced before any callback runs, so a Remove called from one edits the new list, and
    // FindPair then misses the ended pair.
    _pairs = std::move(current);

    for (const TriggerEvent& exit : exits)
        Deliver(exit, false);
    // A callback may already have switched off one side, which ends the pair before its enter is told.
    for (const TriggerEvent& enter : enters)
        if (TriggerPair* pair = FindPair(enter)) {
            // Marked before delivery: if the callback removes one side, Remove finds the pair
            // entered and tells the exit. The callback may also change _pairs, so the pointer is
            // not used afterwards.
            pair->entered = true;
            Deliver(enter, true);
        }
}

PhysicsWorld::TriggerPair* PhysicsWorld::FindPair(const TriggerEvent& event) {
    const Collider* first = event.first.get();
    const Collider* second = event.second.get();
    if (!first || !second)
        return nullptr;
    auto found = std::find_if(_pairs.begin(), _pairs.end(), [&](const TriggerPair& pair) {
        return &pair.first->collider() == first && &pair.second->collider() == second;
    });
    return found == _pairs.end() ? nullptr : &*found;
}

void PhysicsWorld::Deliver(const TriggerEvent& event, bool enter) {
    if (!event.first || !event.second)
        return;
    Notify(*event.first, event.second, enter);
    // The first side's callbacks may have destroyed either collider, so both are tested again.
    if (event.first && event.second)
        Notify(*event.second, event.first, enter);
}

} // namespace Engine
