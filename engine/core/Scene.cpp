/*
 * Adds a root tree to a scene, setting its parent, scene and place in the list before the running
 * world refreshes its active state.
 */
#include "core/Scene.h"

#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"

namespace Engine {

Scene::~Scene() = default;

GameObject& Scene::AddRootObject(std::unique_ptr<GameObject> root) {
    GameObject& added = *root;
    added._parent = nullptr;
    Transform::PoseChanged();
    added.SetSceneRecursive(this);
    _roots.push_back(std::move(root));
    if (_loaded && World::HasCurrent())
        World::Current().RefreshActive(added);
    return added;
}

} // namespace Engine
