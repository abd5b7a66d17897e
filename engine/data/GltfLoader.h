#pragma once

#include "data/ModelAsset.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

/// Reads glTF 2.0 models, binary (.glb) or text (.gltf with its buffers and images beside it), into ModelAsset
/// data in this world's axes: glTF is right-handed, so X is mirrored (positions, normals, tangents, rotations,
/// bind matrices), which also turns its counter-clockwise front faces into this world's clockwise ones.
///
/// What is read: triangle primitives (positions, normals, first UV set, tangents, four joints and weights a
/// vertex, indices), metallic-roughness materials, images (kept encoded), nodes, skins of at most
/// ModelSkin::MAX_JOINTS joints, and translation, rotation and scale animations with STEP and LINEAR keys.
/// CUBICSPLINE keys are read as linear ones, with a warning; morph targets are left out, with a warning.
class GltfLoader {
public:
    /// The model in `file`; null with `error` set ("<assetPath>: <reason>") when it cannot be read. Never throws.
    static std::unique_ptr<ModelAsset> Load(const std::filesystem::path& file, const std::string& assetPath,
                                            std::string& error);
};

} // namespace Engine
