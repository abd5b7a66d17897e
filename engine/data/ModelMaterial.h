#pragma once

#include <glm/glm.hpp>

#include <string>

namespace Engine {

/// A model's material as plain data, the metallic-roughness model of glTF. The renderer decides what of it its
/// lighting can use.
struct ModelMaterial {
    /// A texture of the material: an image of the model and the coordinate set it uses.
    struct TextureRef {
        /// Index into ModelAsset::images, -1 when the material has no such texture.
        int image = -1;
        int texCoord = 0;
        bool exists() const { return image >= 0; }
    };

    std::string name;
    /// Linear RGBA, multiplied with the base colour texture.
    glm::vec4 baseColorFactor{1.0f};
    TextureRef baseColorTexture;
    TextureRef normalTexture;
    float normalScale = 1.0f;
    /// 0..1
    float metallicFactor = 1.0f;
    /// 0..1
    float roughnessFactor = 1.0f;
    /// Roughness in the green channel, metalness in the blue one.
    TextureRef metallicRoughnessTexture;
    /// Linear RGB.
    glm::vec3 emissiveFactor{0.0f};
    TextureRef emissiveTexture;
    bool doubleSided = false;
    /// "OPAQUE", "MASK" or "BLEND".
    std::string alphaMode = "OPAQUE";
    float alphaCutoff = 0.5f;
};

} // namespace Engine
