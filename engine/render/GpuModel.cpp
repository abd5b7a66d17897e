/*
 * Turns a loaded model into GPU primitives and textures, all in the constructor; afterwards
 * drawing code only looks them up by mesh or image index. Meshes go first, each primitive
 * receiving the bind positions of its skin's joints. Then the materials are walked, and each
 * picture they name is decoded and uploaded in the form that use needs. Lookups outside the valid
 * range give an empty span or null rather than failing.
 */
#include "render/GpuModel.h"

#include "core/Debug.h"
#include "data/ModelAsset.h"
#include "render/Bitmap.h"

#include <fmt/format.h>
#include <stb_image.h>

#include <algorithm>
#include <optional>

namespace Engine {

namespace {

// Gives the picture as four channels per pixel, or nothing with `error` set. Empty data is turned
// away first so that it gets its own message.
std::optional<Bitmap> Decode(const ModelImage& image, std::string& error) {
    if (image.encoded.empty()) {
        error = "the picture holds no data";
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file holds, so `channels` (the file's
    // own count) is not needed. The buffer belongs to stb_image and is freed once copied.
    stbi_uc* pixels = stbi_load_from_memory(image.encoded.data(), static_cast<int>(image.encoded.size()), &width,
                                            &height, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        error = fmt::format("not a readable PNG or JPEG picture ({})", reason ? reason : "unknown reason");
        return std::nullopt;
    }
    Bitmap bitmap(width, height);
    std::copy_n(pixels, bitmap.pixels().size(), bitmap.pixels().begin());
    stbi_image_free(pixels);
    return bitmap;
}

/// Where each joint of the skin stands in the bind pose, in the mesh's space: the inverse of its inverse bind.
std::vector<glm::vec3> JointBindPositions(const ModelAsset& model, int mesh) {
    std::vector<glm::vec3> positions;
    for (const ModelNode& node : model.nodes) {
        if (node.mesh != mesh || node.skin < 0)
            continue;
        // Column 3 of the inverted matrix is its translation, which is the joint's position. An
        // inverse bind that only moves by (0, -2, 0) gives a joint at (0, 2, 0).
        for (const glm::mat4& inverseBind : model.skins[static_cast<std::size_t>(node.skin)].inverseBindMatrices)
            positions.emplace_back(glm::inverse(inverseBind)[3]);
        // The first skinned node that shows the mesh decides; a mesh without one gets an empty
        // list, as rigid primitives expect.
        break;
    }
    return positions;
}

} // namespace

// Both lists have one slot per image from the start, so an image index addresses either of them
// directly and unused slots stay null.
GpuModel::GpuModel(const ModelAsset& model) : _colorImages(model.images.size()), _linearImages(model.images.size()) {
    UploadMeshes(model);
    for (const ModelMaterial& material : model.materials) {
        UploadImage(model, material.baseColorTexture.image, false);
        UploadImage(model, material.emissiveTexture.image, false);
        UploadImage(model, material.normalTexture.image, true);
        UploadImage(model, material.metallicRoughnessTexture.image, true);
    }
}

GpuModel::~GpuModel() = default;

void GpuModel::UploadMeshes(const ModelAsset& model) {
    _meshes.resize(model.meshes.size());
    for (std::size_t mesh = 0; mesh < model.meshes.size(); ++mesh) {
        const std::vector<glm::vec3> joints = JointBindPositions(model, static_cast<int>(mesh));
        for (const ModelMesh::Primitive& primitive : model.meshes[mesh].primitives)
            _meshes[mesh].push_back(std::make_unique<GpuModelPrimitive>(primitive, joints));
    }
}

void GpuModel::UploadImage(const ModelAsset& model, int image, bool linear) {
    if (image < 0 || image >= static_cast<int>(model.images.size()))
        return;
    const auto index = static_cast<std::size_t>(image);
    // Colour and number versions have separate slots: a picture used both ways is uploaded twice,
    // while one shared by several materials in the same role is uploaded once.
    std::unique_ptr<Texture>& slot = linear ? _linearImages[index] : _colorImages[index];
    if (slot)
        return;
    std::string error;
    const std::optional<Bitmap> bitmap = Decode(model.images[index], error);
    if (!bitmap) {
        Debug::LogError(fmt::format("Model '{}' picture {} '{}': {}; drawn plain instead", model.assetPath(), image,
                                    model.images[index].name, error));
        return;
    }
    // The sRGB format makes the GPU convert colours to linear when sampling; normal and roughness
    // values would be distorted by that, so they take the plain format.
    slot = Texture::FromBitmap(*bitmap, linear ? Texture::Format::Rgba8 : Texture::Format::Srgba8);
    // Models tile their pictures unless they say otherwise.
    slot->SetRepeat(true);
}

std::span<const std::unique_ptr<GpuModelPrimitive>> GpuModel::Primitives(int mesh) const {
    if (mesh < 0 || mesh >= static_cast<int>(_meshes.size()))
        return {};
    return _meshes[static_cast<std::size_t>(mesh)];
}

const Texture* GpuModel::ImageTexture(int image, bool linear) const {
    if (image < 0 || image >= static_cast<int>(_colorImages.size()))
        return nullptr;
    const auto index = static_cast<std::size_t>(image);
    return (linear ? _linearImages[index] : _colorImages[index]).get();
}

} // namespace Engine
