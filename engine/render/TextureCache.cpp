#include "render/TextureCache.h"

#include "core/Debug.h"
#include "data/AssetDatabase.h"
#include "render/Bitmap.h"

#include <fmt/format.h>

#include <algorithm>
#include <future>
#include <optional>

namespace Engine {

bool TextureCache::Reported(const std::string& assetPath) const {
    for (const auto& textures : _textures)
        if (textures.contains(assetPath))
            return true;
    return false;
}

TextureCache::TextureCache() : _white(Texture::FromBitmap(Bitmap(1, 1, {255, 255, 255, 255}))) {}

struct TextureCache::Prepared {
    std::optional<Bitmap> picture;
    std::vector<Bitmap> smaller;
    std::string error;
};

namespace {

// Between the two paths of a SurfaceMaps name: no file name holds it.
constexpr char SURFACE_MAPS_SEPARATOR = '\n';

// Colour pictures are stored as light and read back linear; normals and roughness are numbers.
Texture::Format FormatOf(TextureCache::Use use) {
    const bool colour = use == TextureCache::Use::Picture || use == TextureCache::Use::TiledColour;
    return colour ? Texture::Format::Srgba8 : Texture::Format::Rgba8;
}

bool Repeats(TextureCache::Use use) {
    return use == TextureCache::Use::TiledColour || use == TextureCache::Use::TiledData ||
           use == TextureCache::Use::TiledSurfaceMaps;
}

/// A normal map with the roughness map's green in alpha, at the normal map's size.
std::optional<Bitmap> CombineSurfaceMaps(const std::string& name, std::string& error) {
    const std::size_t split = name.find(SURFACE_MAPS_SEPARATOR);
    const std::string normalPath = name.substr(0, split);
    const std::string roughnessPath = split == std::string::npos ? std::string() : name.substr(split + 1);
    std::optional<Bitmap> normal, roughness;
    for (const auto& [path, picture] : {std::pair{&normalPath, &normal}, std::pair{&roughnessPath, &roughness}}) {
        if (path->empty())
            continue;
        std::string reason;
        *picture = Bitmap::Load(AssetDatabase::FullPath(*path), reason);
        if (!*picture) {
            error = fmt::format("'{}': {}", *path, reason);
            return std::nullopt;
        }
    }
    const Bitmap* sized = normal ? &*normal : &*roughness;
    Bitmap combined(sized->width(), sized->height(), {128, 128, 255, 255});
    for (int y = 0; y < combined.height(); ++y)
        for (int x = 0; x < combined.width(); ++x) {
            glm::u8vec4 pixel = normal ? normal->At(x, y) : combined.At(x, y);
            // A roughness map of another size is read at the same place.
            if (roughness)
                pixel.a =
                    roughness
                        ->At(x * roughness->width() / combined.width(), y * roughness->height() / combined.height())
                        .g;
            else
                pixel.a = 255;
            combined.Set(x, y, pixel);
        }
    return combined;
}

} // namespace

std::string TextureCache::SurfaceMapsName(const std::string& normalMap, const std::string& roughnessMap) {
    if (normalMap.empty() && roughnessMap.empty())
        return {};
    return normalMap + SURFACE_MAPS_SEPARATOR + roughnessMap;
}

TextureCache::Prepared TextureCache::Prepare(const std::string& assetPath, Use use) {
    Prepared prepared;
    if (use == Use::SurfaceMaps || use == Use::TiledSurfaceMaps)
        prepared.picture = CombineSurfaceMaps(assetPath, prepared.error);
    else
        prepared.picture = Bitmap::Load(AssetDatabase::FullPath(assetPath), prepared.error);
    if (prepared.picture)
        prepared.smaller = Texture::SmallerVersions(*prepared.picture, FormatOf(use));
    return prepared;
}

const Texture& TextureCache::Keep(const std::string& assetPath, Use use, Prepared prepared) {
    // Reported once per picture, whichever way it was first asked for.
    if (!prepared.picture && !Reported(assetPath)) {
        if (use == Use::SurfaceMaps || use == Use::TiledSurfaceMaps)
            Debug::LogError(fmt::format("Picture {}; the surface is drawn flat instead", prepared.error));
        else
            Debug::LogError(fmt::format("Picture '{}': {}; drawn plain instead", assetPath, prepared.error));
    }
    std::unique_ptr<Texture> texture =
        prepared.picture ? Texture::FromBitmap(*prepared.picture, prepared.smaller, FormatOf(use)) : nullptr;
    if (texture && Repeats(use)) {
        texture->SetRepeat(true);
        // Walls fill the screen three pictures deep: one read of each instead of two saves the software
        // rasteriser a good part of the frame, and the step between sizes hides in the grain.
        texture->SetBlendedMipmaps(false);
    }
    const auto kept = _textures[static_cast<std::size_t>(use)].emplace(assetPath, std::move(texture)).first;
    return kept->second ? *kept->second : *_white;
}

const Texture& TextureCache::Get(const std::string& assetPath, Use use) {
    if (assetPath.empty())
        return *_white;
    const auto& textures = _textures[static_cast<std::size_t>(use)];
    if (const auto found = textures.find(assetPath); found != textures.end())
        return found->second ? *found->second : *_white;
    return Keep(assetPath, use, Prepare(assetPath, use));
}

bool TextureCache::Has(const std::string& assetPath, Use use) const {
    return assetPath.empty() || _textures[static_cast<std::size_t>(use)].contains(assetPath);
}

void TextureCache::Preload(const std::vector<std::pair<std::string, Use>>& wanted) {
    std::vector<std::pair<std::string, Use>> missing;
    for (const auto& entry : wanted)
        if (!Has(entry.first, entry.second) && std::find(missing.begin(), missing.end(), entry) == missing.end())
            missing.push_back(entry);
    if (missing.size() < 2)
        return;
    std::vector<std::future<Prepared>> reading;
    reading.reserve(missing.size());
    for (const auto& [path, use] : missing)
        reading.push_back(std::async(std::launch::async, &TextureCache::Prepare, path, use));
    // The graphics library is only touched here, on the thread that owns it.
    for (std::size_t i = 0; i < missing.size(); ++i)
        Keep(missing[i].first, missing[i].second, reading[i].get());
}

} // namespace Engine
