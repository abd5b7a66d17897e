/*
 * Looks pictures up by path, loading each on first request and falling back to one shared white
 * pixel.
 */
#include "render/TextureCache.h"

#include "core/Debug.h"
#include "data/AssetDatabase.h"
#include "render/Bitmap.h"

#include <fmt/format.h>

namespace Engine {

TextureCache::TextureCache() : _white(Texture::FromBitmap(Bitmap(1, 1, {255, 255, 255, 255}))) {}

const Texture& TextureCache::Get(const std::string& assetPath) {
    if (assetPath.empty())
        return *_white;
    auto found = _textures.find(assetPath);
    if (found == _textures.end()) {
        std::string error;
        std::optional<Bitmap> picture = Bitmap::Load(AssetDatabase::FullPath(assetPath), error);
        if (!picture)
            Debug::LogError(fmt::format("Picture '{}': {}; drawn plain instead", assetPath, error));
        // A failed load is stored too, as null, so the next request finds an entry and neither
        // reads the file nor logs again.
        found = _textures.emplace(assetPath, picture ? Texture::FromBitmap(*picture) : nullptr).first;
    }
    return found->second ? *found->second : *_white;
}

} // namespace Engine
