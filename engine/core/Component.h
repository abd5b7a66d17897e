#pragma once

#include "core/Object.h"

#include <string>

namespace Engine {

class GameObject;
class Transform;
class Collider;

/// Something attached to a GameObject. Lifecycle calls, all optional, in this order:
/// Awake (once, when the object is first active), OnEnable, Start (once, before the first Update),
/// Update, LateUpdate, OnTriggerEnter/OnTriggerExit, OnApplicationFocus, OnDisable, OnDestroy.
/// Only Behaviours are enabled or disabled; a plain Component is live while its object is active.
class Component : public Object {
public:
    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    /// Switched on and on an active object, with its OnEnable run (false while a load is still calling the
    /// OnEnable of the objects before it).
    bool isActiveAndEnabled() const;

    /// "Root/Child/Name", for log messages.
    std::string Path() const;
    /// The component's registered type name (or the C++ name when unregistered), for log messages.
    std::string TypeName() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;
    /// Whether the component should be switched on now: its object is active (and, for a Behaviour, it is enabled).
    virtual bool ShouldBeEnabled() const;

private:
    friend class GameObject;
    friend class World;
    GameObject* _gameObject = nullptr;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    int _updateIndex = -1;        // slot in the world's update list, -1 when not updating
};

} // namespace Engine
