#pragma once

#include "data/Asset.h"
#include "data/ModelAnimation.h"
#include "data/ModelImage.h"
#include "data/ModelMaterial.h"
#include "data/ModelMesh.h"
#include "data/ModelNode.h"
#include "data/ModelSkin.h"

#include <string_view>
#include <vector>

namespace Engine {

/// A glTF 2.0 model (.glb or .gltf) read into plain data: meshes, materials, images, the node hierarchy, skins and
/// animations. Loaded through the AssetDatabase by path ("models/stranger.glb") and cached there; immutable once
/// loaded. All indices between the lists are checked on load.
class ModelAsset final : public Asset {
public:
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelImage> images;
    std::vector<ModelNode> nodes;
    /// The nodes at the top of the model's scene, in order.
    std::vector<int> rootNodes;
    std::vector<ModelSkin> skins;
    std::vector<ModelAnimation> animations;

    /// The first node with that name, -1 when there is none.
    int FindNode(std::string_view name) const;
    /// The animation with that name, or null.
    const ModelAnimation* FindAnimation(std::string_view name) const;
};

} // namespace Engine
