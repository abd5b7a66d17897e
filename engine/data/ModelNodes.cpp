/*
 * Turns a model's node list into a tree of game objects: Build starts from the root nodes,
 * MakeNode recurses through their children and records each object, and NodeObject looks them up
 * by node index.
 */
#include "data/ModelNodes.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "data/ModelAsset.h"
#include "data/ModelMeshFilter.h"
#include "data/TypeRegistry.h"

namespace Engine {

void ModelNodes::Describe(TypeBuilder<ModelNodes>& type) {
    type.Field("model", &ModelNodes::model);
}

void ModelNodes::Awake() {
    Build();
}

void ModelNodes::Build() {
    if (_built || !model)
        return;
    _built = true;
    // Sized up front because MakeNode writes by node index in tree order; a node not reached from
    // a root keeps an empty reference.
    _nodeObjects.assign(model->nodes.size(), Ref<GameObject>());
    // The whole tree is made detached and attached once, so its objects come alive together.
    for (int root : model->rootNodes)
        gameObject().AddChild(MakeNode(root));
}

// Needs a valid index and a hierarchy without cycles, since it recurses into each child.
std::unique_ptr<GameObject> ModelNodes::MakeNode(int node) {
    const ModelNode& data = model->nodes[static_cast<std::size_t>(node)];
    auto object = std::make_unique<GameObject>(data.name);
    object->SetLayer(gameObject().layer());
    Transform& transform = object->transform();
    transform.SetLocalPosition(data.translation);
    transform.SetLocalRotation(data.rotation);
    transform.SetLocalScale(data.scale);
    if (data.mesh >= 0) {
        auto& filter = object->AddComponent<ModelMeshFilter>();
        filter.model = model;
        filter.mesh = data.mesh;
        filter.skin = data.skin;
    }
    _nodeObjects[static_cast<std::size_t>(node)] = Ref<GameObject>(object.get());
    for (int child : data.children)
        object->AddChild(MakeNode(child));
    return object;
}

GameObject* ModelNodes::NodeObject(int node) const {
    // Before Build the list is empty, so every index is out of range.
    if (node < 0 || node >= static_cast<int>(_nodeObjects.size()))
        return nullptr;
    return _nodeObjects[static_cast<std::size_t>(node)].get();
}

} // namespace Engine
