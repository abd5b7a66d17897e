#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

/// Shared between an object and every Ref to it; `alive` turns false when the object is destroyed.
struct ObjectLife {
    bool alive = true;
};

/// Base of everything a Ref can point at: game objects, components and assets.
/// An object is destroyed by its owner (scene, parent, game object or asset database); every Ref to it
/// tests false from that moment on.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /// Unique for the whole run; never reused.
    std::uint64_t GetInstanceID() const { return _instanceId; }
    const std::shared_ptr<ObjectLife>& life() const { return _life; }
    bool IsAlive() const { return _life->alive; }

protected:
    friend class World;
    explicit Object(std::string name = {});
    /// Called by owners when destruction starts, so Refs test false during OnDestroy of others.
    void MarkDestroyed() { _life->alive = false; }

private:
    std::string _name;
    std::uint64_t _instanceId;
    std::shared_ptr<ObjectLife> _life;
};

} // namespace Engine
