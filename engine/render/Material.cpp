/*
 * Answers what the renderer asks of a surface beyond its plain fields: the joint name of its
 * normal and roughness maps, and its named float parameters. The joint name is cached and checked
 * against its inputs at each request, so setters and data loading need not announce changes. The
 * float table is filled by SetFloat or by ReadValue from data, and Clone copies it along with the
 * other settings.
 */
#include "render/Material.h"

#include "render/TextureCache.h"

#include <fmt/format.h>

namespace Engine {

const std::string& Material::surfaceMapsName() const {
    // A normal map needs the laid-out picture coordinates to know which way its bumps lean.
    static const std::string none;
    const std::string& normalMap = _tileSize > 0.0f ? _normalMap : none;
    // Both remembered names start out empty, as does the joint name, so a surface without maps
    // gets the empty name without asking TextureCache. A tile size that moves between zero and
    // positive also renames, since it changes which normal map counts.
    if (normalMap != _namedNormalMap || _roughnessMap != _namedRoughnessMap) {
        _namedNormalMap = normalMap;
        _namedRoughnessMap = _roughnessMap;
        _surfaceMapsName = TextureCache::SurfaceMapsName(normalMap, _roughnessMap);
    }
    return _surfaceMapsName;
}

void Material::SetFloat(std::string_view name, float value) {
    auto found = _floats.values.find(name);
    if (found != _floats.values.end())
        found->second = value;
    else
        _floats.values.emplace(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
    auto found = _floats.values.find(name);
    return found == _floats.values.end() ? 0.0f : found->second;
}

bool Material::HasFloat(std::string_view name) const {
    return _floats.values.find(name) != _floats.values.end();
}

std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>();
    // The suffix is added at each copy, so a clone of a clone carries it twice. The cached map
    // names are left out, as the copy builds its own when first asked.
    copy->SetName(name() + " (Instance)");
    copy->_color = _color;
    copy->_texture = _texture;
    copy->_normalMap = _normalMap;
    copy->_normalScale = _normalScale;
    copy->_roughnessMap = _roughnessMap;
    copy->_roughness = _roughness;
    copy->_metallic = _metallic;
    copy->_tileSize = _tileSize;
    copy->_emission = _emission;
    copy->_floats = _floats;
    return copy;
}

void Material::Describe(TypeBuilder<Material>& type) {
    type.Field("color", &Material::_color)
        .Field("texture", &Material::_texture)
        .Field("normalMap", &Material::_normalMap)
        .Field("normalScale", &Material::_normalScale)
        .Field("roughnessMap", &Material::_roughnessMap)
        .Field("roughness", &Material::_roughness)
        .Field("metallic", &Material::_metallic)
        .Field("tileSize", &Material::_tileSize)
        .Field("emission", &Material::_emission)
        .Field("floats", &Material::_floats);
}

bool ReadValue(const DataValue& value, LoadContext& context, Material::FloatTable& out) {
    if (!value.isObject()) {
        context.Error(value, "expected an object of parameter names and numbers, found " + value.Describe());
        return false;
    }
    bool ok = true;
    // Cleared only once the value is known to be an object, so a value of another kind leaves the
    // old table untouched.
    out.values.clear();
    for (const auto& [name, number] : value.Members()) {
        if (!number.isNumber()) {
            context.Error(number, fmt::format("the parameter '{}' needs a number, found {}", name, number.Describe()));
            // One bad entry does not end the reading: each is reported and the good ones are still
            // stored. {"a": 1, "b": "x"} leaves a = 1 in the table and returns false.
            ok = false;
            continue;
        }
        out.values[std::string(name)] = static_cast<float>(number.AsNumber());
    }
    return ok;
}

} // namespace Engine
