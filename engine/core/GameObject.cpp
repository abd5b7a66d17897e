/*
 * Builds and rearranges the object tree, in which a parent's child list or a scene's root list
 * owns each attached node. A move takes the node out of its owner's list, links it to the new one,
 * passes the scene pointer down its subtree and only then has the world refresh what is active, so
 * that step sees a finished tree.
 */
#include "core/GameObject.h"

#include "core/Debug.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "core/World.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {
    auto transform = std::unique_ptr<Transform>(new Transform());
    _transform = transform.get();
    // Linked by hand, since the Transform does not go through AddComponent; it stays at index 0,
    // which the destructor relies on.
    _transform->_gameObject = this;
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then components, the Transform last: a child's destructor may still look up the tree.
    _children.clear();
    // Newest first, so a component outlives those added after it.
    while (_components.size() > 1)
        _components.pop_back();
}

GameObject& GameObject::Create(std::string name) {
    return World::Current().activeScene().AddRootObject(std::make_unique<GameObject>(std::move(name)));
}

GameObject* GameObject::FindWithTag(std::string_view tag) { return World::Current().FindWithTag(tag); }

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return World::Current().FindGameObjectsWithTag(tag);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    if (_scene && World::HasCurrent())
        World::Current().RefreshActive(*this);
}

std::string GameObject::Path() const {
    return _parent ? _parent->Path() + "/" + name() : name();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added._gameObject = this;
    _components.push_back(std::move(component));
    // The owner link and the list entry are already in place, so whatever the world runs for the
    // component can find its object.
    if (_activeInHierarchy)
        World::Current().OnComponentAdded(added);
    return added;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    // A scene root given a null parent is already in place; an object with neither parent nor
    // scene goes on and ends at the error below.
    if (newParent == _parent && (newParent || _scene))
        return;
    // Climbs from the new parent to its root; meeting this object would close a loop. In A/B/C,
    // moving A under C visits C, B, then A and is refused, as is an object made its own parent.
    for (GameObject* node = newParent; node; node = node->_parent) {
        if (node == this) {
            Debug::LogError(fmt::format("SetParent: '{}' cannot become a child of its own descendant '{}'.", Path(),
                                        newParent->Path()));
            return;
        }
    }
    // Read while the old parent still applies, because the world pose depends on the ancestors.
    const glm::vec3 position = _transform->position();
    const glm::quat rotation = _transform->rotation();
    Scene* targetScene = newParent ? newParent->_scene : _scene;
    if (!newParent && !targetScene && World::HasCurrent())
        targetScene = &World::Current().activeScene();

    std::unique_ptr<GameObject> owned = DetachFromOwner();
    if (!owned) {
        Debug::LogError(fmt::format("SetParent: '{}' is held outside any scene or parent; hand it over with "
                                    "AddChild or Scene::AddRootObject instead.",
                                    Path()));
        return;
    }
    _parent = newParent;
    Transform::PoseChanged();
    if (newParent)
        newParent->_children.push_back(std::move(owned));
    else if (targetScene)
        targetScene->_roots.push_back(std::move(owned));
    SetSceneRecursive(targetScene);
    if (worldPositionStays)
        _transform->SetPositionAndRotation(position, rotation);
    if (World::HasCurrent())
        World::Current().RefreshActive(*this);
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
    GameObject& added = *child;
    added._parent = this;
    Transform::PoseChanged();
    added.SetSceneRecursive(_scene);
    _children.push_back(std::move(child));
    if (_scene && World::HasCurrent())
        World::Current().RefreshActive(added);
    return added;
}

std::size_t GameObject::GetSiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : (_scene ? _scene->_roots : _children);
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return i;
    return 0;
}

// Hands ownership to the caller, who must store it or the object dies with the pointer. `_scene`
// keeps its old value until SetSceneRecursive replaces it.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    // With neither parent nor scene the search falls to the object's own children, which do not
    // contain it, so the result is null.
    auto& siblings = _parent ? _parent->_children : (_scene ? _scene->_roots : _children);
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [this](const std::unique_ptr<GameObject>& owned) { return owned.get() == this; });
    if (found == siblings.end())
        return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*found);
    siblings.erase(found);
    _parent = nullptr;
    Transform::PoseChanged();
    return owned;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _children)
        child->SetSceneRecursive(scene);
}

} // namespace Engine
