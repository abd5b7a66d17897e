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
    TextureCache();

    /// A 1 × 1 white picture: what a plain colour is drawn with.
    const Texture& white() const { return *_white; }
    /// The picture at a path under assets/ ("sprites/note.png"); white for an empty path, and white after a logged
    /// error (once per path) when it cannot be read.
    const Texture& Get(const std::string& assetPath);

private:
    std::unique_ptr<Texture> _white;
    // A null entry remembers a picture that could not be read.
    std::unordered_map<std::string, std::unique_ptr<Texture>> _textures;
};

} // namespace Engine
