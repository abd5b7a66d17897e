#pragma once

#include "core/Component.h"
#include "core/Object.h"
#include "core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;
class Transform;

/// A node of a scene: owns its components (the first is always its Transform) and its children.
/// Built detached (no scene) or directly in a scene; a detached tree comes alive, with Awake and OnEnable,
/// when it is attached to a loaded scene. Destroy it with Object::Destroy (end of frame).
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    /// A new empty object at the root of the active scene (alive at once).
    static GameObject& Create(std::string name = "GameObject");
    /// The first active object with this tag in any loaded scene, or null.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    /// 0..31
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    /// Switches the object on or off; OnEnable/OnDisable run for its live components and those of its
    /// children. Deactivating stops the routines of its components.
    void SetActive(bool active);

    Transform& transform() const { return *_transform; }
    /// The scene that owns the object's root, or null while detached.
    Scene* scene() const { return _scene; }
    GameObject* parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    std::string Path() const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        AddComponent(std::unique_ptr<Component>(std::move(component)));
        return added;
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components)
            if (auto* found = dynamic_cast<T*>(component.get()))
                return found;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components)
            if (auto* typed = dynamic_cast<T*>(component.get()))
                found.push_back(typed);
        return found;
    }
    /// Depth first, this object first; inactive objects are skipped unless includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && _scene)
            return nullptr;
        if (auto* found = GetComponent<T>())
            return found;
        for (const auto& child : _children)
            if (auto* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && _scene)
            return;
        for (const auto& component : _components)
            if (auto* typed = dynamic_cast<T*>(component.get()))
                found.push_back(typed);
        for (const auto& child : _children)
            child->GetComponentsInChildren(found, includeInactive);
    }
    /// This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* node = this; node; node = node->_parent)
            if (auto* found = node->GetComponent<T>())
                return found;
        return nullptr;
    }

    /// Moves the object under a new parent (null: the root of the parent's scene, or of `scene`).
    /// Keeps the world pose when worldPositionStays.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    /// Takes ownership of a detached object as the last child, keeping its local pose; under a live object it
    /// comes alive (Awake, OnEnable).
    GameObject& AddChild(std::unique_ptr<GameObject> child);
    /// Index among the parent's children (or the scene's roots).
    std::size_t GetSiblingIndex() const;

private:
    friend class Scene;
    friend class World;
    friend class Transform;

    std::unique_ptr<GameObject> DetachFromOwner();
    void SetSceneRecursive(Scene* scene);
    void RefreshActiveInHierarchy(bool parentActive);

    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;  // true only in a loaded scene
    bool _destroyQueued = false;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
};

} // namespace Engine
