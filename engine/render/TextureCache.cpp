#include "render/TextureCache.h"

#include "core/Debug.h"
#include "data/AssetDatabase.h"
#include "render/Bitmap.h"

#include <fmt/format.h>

namespace Engine {

bool TextureCache::Reported(const std::string& assetPath) const {
    for (const auto& textures : _textures)
        if (textures.contains(assetPath))
            return true;
    return false;
}

TextureCache::TextureCache() : _white(Texture::FromBitmap(Bitmap(1, 1, {255, 255, 255, 255}))) {}

const Texture& TextureCache::Get(const std::string& assetPath, Use use) {
    if (assetPath.empty())
        return *_white;
    auto& textures = _textures[static_cast<std::size_t>(use)];
    auto found = textures.find(assetPath);
    if (found == textures.end()) {
        std::string error;
        std::optional<Bitmap> picture = Bitmap::Load(AssetDatabase::FullPath(assetPath), error);
        // Reported once per picture, whichever way it was first asked for.
        if (!picture && !Reported(assetPath))
            Debug::LogError(fmt::format("Picture '{}': {}; drawn plain instead", assetPath, error));
        const bool data = use == Use::Data || use == Use::TiledData;
        std::unique_ptr<Texture> texture =
            picture ? Texture::FromBitmap(*picture, data ? Texture::Format::Rgba8 : Texture::Format::Srgba8) : nullptr;
        if (texture && (use == Use::TiledColour || use == Use::TiledData)) {
            texture->SetRepeat(true);
            // Walls fill the screen three pictures deep: one read of each instead of two saves the software
            // rasteriser a good part of the frame, and the step between sizes hides in the grain.
            texture->SetBlendedMipmaps(false);
        }
        found = textures.emplace(assetPath, std::move(texture)).first;
    }
    return found->second ? *found->second : *_white;
}

} // namespace Engine
