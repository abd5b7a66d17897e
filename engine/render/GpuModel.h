#pragma once

#include "render/GpuModelPrimitive.h"
#include "render/Texture.h"

#include <memory>
#include <span>
#include <vector>

namespace Engine {

class ModelAsset;

/// A model's meshes and pictures uploaded for drawing, once: every primitive of every mesh, and each picture its
/// materials use, decoded from the PNG or JPEG the model keeps (colour pictures as display values, normal and
/// roughness maps as stored numbers). A picture that cannot be decoded is a logged error naming the model and the
/// picture, and is drawn plain. Needs the window's context current; destroy it before the window.
class GpuModel {
public:
    explicit GpuModel(const ModelAsset& model);
    ~GpuModel();
    GpuModel(const GpuModel&) = delete;
    GpuModel& operator=(const GpuModel&) = delete;

    /// The primitives of one mesh of the model; empty for an index it does not have.
    std::span<const std::unique_ptr<GpuModelPrimitive>> Primitives(int mesh) const;
    /// The picture for an image index as colour (sRGB) or as numbers (`linear`); null when the model has no such
    /// image or it could not be decoded.
    const Texture* ImageTexture(int image, bool linear) const;

private:
    void UploadMeshes(const ModelAsset& model);
    void UploadImage(const ModelAsset& model, int image, bool linear);

    std::vector<std::vector<std::unique_ptr<GpuModelPrimitive>>> _meshes;
    /// By image index: the colour version and the numbers version, each made only when a material uses it so.
    std::vector<std::unique_ptr<Texture>> _colorImages;
    std::vector<std::unique_ptr<Texture>> _linearImages;
};

} // namespace Engine
