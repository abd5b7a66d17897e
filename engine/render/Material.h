#pragma once

#include "data/Asset.h"
#include "data/TypeRegistry.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

/// How a surface looks: a colour, an optional picture, a glow and named float parameters of its shader.
/// Shared materials are records of a data file ("data/materials.json#wall") owned by the AssetDatabase; a
/// renderer's own copy (MeshRenderer::material()) is owned by that renderer. Colours are linear RGBA, 0..1.
class Material final : public Asset {
public:
    /// The float parameter that dissolves a surface: where the surface's noise (0..1, fixed on the object) lies
    /// below it, nothing is drawn, so 0 shows all of it and 1 none.
    static constexpr std::string_view DISSOLVE_PARAMETER = "Vector1_8AFAEEB4";

    /// The named float parameters as data gives them: {"Vector1_8AFAEEB4": 0.0}.
    struct FloatTable {
        std::map<std::string, float, std::less<>> values;
    };

    Material() = default;

    const glm::vec4& color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    /// Path of a picture under assets/ ("sprites/wallpaper.png"), multiplied by the colour; empty for none.
    const std::string& texture() const { return _texture; }
    void SetTexture(std::string path) { _texture = std::move(path); }
    /// Path of a normal map under assets/ (tangent space, +Y up the picture); read only with a `tileSize`.
    const std::string& normalMap() const { return _normalMap; }
    void SetNormalMap(std::string path) { _normalMap = std::move(path); }
    /// How strongly the normal map tilts the surface (1 as drawn).
    float normalScale() const { return _normalScale; }
    void SetNormalScale(float scale) { _normalScale = scale; }
    /// Path of a roughness picture under assets/ (grey: black glossy, white rough), multiplied by `roughness`.
    const std::string& roughnessMap() const { return _roughnessMap; }
    void SetRoughnessMap(std::string path) { _roughnessMap = std::move(path); }
    /// 0 (polished) to 1 (matt); used by surfaces with any picture map or a tile size.
    float roughness() const { return _roughness; }
    void SetRoughness(float roughness) { _roughness = roughness; }
    /// 0 (paint, wood, stone) to 1 (bare metal).
    float metallic() const { return _metallic; }
    void SetMetallic(float metallic) { _metallic = metallic; }
    /// Metres of surface one copy of the pictures covers: they repeat along the shape at its size in the world
    /// instead of stretching over each side. 0 lays them once over each side (the shape's own coordinates).
    float tileSize() const { return _tileSize; }
    void SetTileSize(float metres) { _tileSize = metres; }
    /// Whether the surface is drawn with its maps and tiling (any of normalMap, roughnessMap or tileSize set).
    bool tiled() const { return _tileSize > 0.0f || !_normalMap.empty() || !_roughnessMap.empty(); }
    /// The picture the renderer reads the normal map (with a tile size only) and the roughness map from, both at
    /// once, by its TextureCache::SurfaceMapsName; empty for neither.
    const std::string& surfaceMapsName() const;
    /// Light the surface gives off by itself, added after lighting (alpha unused).
    const glm::vec4& emission() const { return _emission; }
    void SetEmission(const glm::vec4& emission) { _emission = emission; }

    void SetFloat(std::string_view name, float value);
    /// 0 for a parameter never set.
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const;
    const FloatTable& floats() const { return _floats; }

    /// A copy that may be changed without touching this material (one object's own instance).
    std::unique_ptr<Material> Clone() const;

    static void Describe(TypeBuilder<Material>& type);

private:
    glm::vec4 _color{1.0f};
    // Named again when a map changes: each draw of the surface asks for it.
    mutable std::string _namedNormalMap;
    mutable std::string _namedRoughnessMap;
    mutable std::string _surfaceMapsName;
    std::string _texture;
    std::string _normalMap;
    float _normalScale = 1.0f;
    std::string _roughnessMap;
    float _roughness = 1.0f;
    float _metallic = 0.0f;
    float _tileSize = 0.0f;
    glm::vec4 _emission{0.0f, 0.0f, 0.0f, 1.0f};
    FloatTable _floats;
};

/// Reads a Material's named floats: an object of names to numbers.
bool ReadValue(const DataValue& value, LoadContext& context, Material::FloatTable& out);

} // namespace Engine
