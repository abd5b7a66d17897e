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

bool IsData(TextureCache::Use use) {
    return use == TextureCache::Use::Data || use == TextureCache::Use::TiledData;
}

} // namespace

TextureCache::Prepared TextureCache::Prepare(const std::string& assetPath, Use use) {
    Prepared prepared;
    prepared.picture = Bitmap::Load(AssetDatabase::FullPath(assetPath), prepared.error);
    if (prepared.picture)
        prepared.smaller =
            Texture::SmallerVersions(*prepared.picture, IsData(use) ? Texture::Format::Rgba8 : Texture::Format::Srgba8);
    return prepared;
}

const Texture& TextureCache::Keep(const std::string& assetPath, Use use, Prepared prepared) {
    // Reported once per picture, whichever way it was first asked for.
    if (!prepared.picture && !Reported(assetPath))
        Debug::LogError(fmt::format("Picture '{}': {}; drawn plain instead", assetPath, prepared.error));
    std::unique_ptr<Texture> texture =
        prepared.picture ? Texture::FromBitmap(*prepared.picture, prepared.smaller,
                                               IsData(use) ? Texture::Format::Rgba8 : Texture::Format::Srgba8)
                         : nullptr;
    if (texture && (use == Use::TiledColour || use == Use::TiledData)) {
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

void TextureCache::Preload(const std::vector<std::pair<const std::string*, Use>>& wanted) {
    std::vector<std::pair<const std::string*, Use>> missing;
    for (const auto& [path, use] : wanted) {
        const bool known = path->empty() || _textures[static_cast<std::size_t>(use)].contains(*path);
        if (!known && std::none_of(missing.begin(), missing.end(),
                                   [&](const auto& entry) { return entry.second == use && *entry.first == *path; }))
            missing.emplace_back(path, use);
    }
    if (missing.size() < 2)
        return;
    std::vector<std::future<Prepared>> reading;
    reading.reserve(missing.size());
    for (const auto& [path, use] : missing)
        reading.push_back(std::async(std::launch::async, &TextureCache::Prepare, *path, use));
    // The graphics library is only touched here, on the thread that owns it.
    for (std::size_t i = 0; i < missing.size(); ++i)
        Keep(*missing[i].first, missing[i].second, reading[i].get());
}

} // namespace Engine
