#pragma once

#include "core/Component.h"
#include "core/Ref.h"

#include <memory>
#include <vector>

namespace Engine {

class GameObject;
class ModelAsset;
template <typename T> class TypeBuilder;

/// Places a model's node hierarchy under this object: on Awake, one child object per top node of the model, named
/// after the node, with its local pose, and below it the node's children likewise. A node with a mesh gets a
/// ModelMeshFilter. Animators find the bones among these objects by name.
class ModelNodes final : public Component {
public:
    /// The model, by asset path in data ("models/stranger.glb"); owned by the asset database.
    const ModelAsset* model = nullptr;

    void Awake() override;

    /// Builds the node objects now (Awake does it once); does nothing when they are already built or there is no
    /// model.
    void Build();
    /// The object made for a node index of the model; null before Build or once that object is destroyed.
    GameObject* NodeObject(int node) const;

    static void Describe(TypeBuilder<ModelNodes>& type);

private:
    std::unique_ptr<GameObject> MakeNode(int node);

    std::vector<Ref<GameObject>> _nodeObjects;
    bool _built = false;
};

} // namespace Engine
