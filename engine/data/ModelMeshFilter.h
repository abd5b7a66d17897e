#pragma once

#include "core/Component.h"

namespace Engine {

class ModelAsset;
template <typename T> class TypeBuilder;

/// Names the mesh of a model that an object made from a model node carries (and, for a skinned mesh, its skin),
/// for the renderer to draw. Set by ModelNodes; the model is owned by the asset database.
class ModelMeshFilter final : public Component {
public:
    const ModelAsset* model = nullptr;
    /// Index into the model's meshes.
    int mesh = -1;
    /// Index into the model's skins, -1 for a rigid mesh.
    int skin = -1;

    static void Describe(TypeBuilder<ModelMeshFilter>& type);
};

} // namespace Engine
