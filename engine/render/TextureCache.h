#pragma once

#include "render/Texture.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Engine {

/// The pictures named by materials, sprites and images, loaded from the asset folder on first use and kept while
/// the cache lives. Needs the window's context current; destroy it before the window.
class TextureCache {
public:
    /// How a picture is read.
    enum class Use {
        /// Colours, the edge colour beyond 0..1.
        Picture,
        /// Colours, repeating beyond 0..1.
        TiledColour,
        /// Numbers (normals, roughness), as stored, the edge beyond 0..1.
        Data,
        /// Numbers, repeating.
        TiledData,
    };

    TextureCache();

    /// A 1 × 1 white picture: what a plain colour is drawn with.
    const Texture& white() const { return *_white; }
    /// The picture at a path under assets/ ("sprites/note.png"); white for an empty path, and white after a logged
    /// error (once per path) when it cannot be read.
    const Texture& Get(const std::string& assetPath, Use use = Use::Picture);

private:
    /// Whether the path was asked for before in any use.
    bool Reported(const std::string& assetPath) const;

    std::unique_ptr<Texture> _white;
    // A null entry remembers a picture that could not be read.
    // By use, then path.
    std::unordered_map<std::string, std::unique_ptr<Texture>> _textures[4];
};

} // namespace Engine
