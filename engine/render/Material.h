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
    std::string _texture;
    glm::vec4 _emission{0.0f, 0.0f, 0.0f, 1.0f};
    FloatTable _floats;
};

/// Reads a Material's named floats: an object of names to numbers.
bool ReadValue(const DataValue& value, LoadContext& context, Material::FloatTable& out);

} // namespace Engine
