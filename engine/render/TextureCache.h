#pragma once

#include "render/Texture.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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
        /// A surface's normal map (red, green, blue) and roughness map (its green, here in alpha) in one picture, so
        /// that a surface reads both at once; named by SurfaceMapsName. The edge beyond 0..1.
        SurfaceMaps,
        /// The same, repeating.
        TiledSurfaceMaps,
    };
    static constexpr std::size_t USES = 6;

    TextureCache();

    /// A 1 × 1 white picture: what a plain colour is drawn with.
    const Texture& white() const { return *_white; }
    /// The picture at a path under assets/ ("sprites/note.png"); white for an empty path, and white after a logged
    /// error (once per path) when it cannot be read.
    const Texture& Get(const std::string& assetPath, Use use = Use::Picture);
    /// Whether Get has nothing to read: the picture was read before (or could not be), or the path is empty.
    bool Has(const std::string& assetPath, Use use) const;
    /// Reads the pictures not yet loaded side by side, each on a thread of its own, so that a level's first frame
    /// does not read them one after the other; Get then finds them ready. Ones already read are skipped.
    void Preload(const std::vector<std::pair<std::string, Use>>& wanted);
    /// What SurfaceMaps pictures are asked for by: a normal map and a roughness map (either may be empty: a flat
    /// surface, roughness 1). Empty when both are.
    static std::string SurfaceMapsName(const std::string& normalMap, const std::string& roughnessMap);

private:
    struct Prepared;
    /// Reads and shrinks a picture; safe on any thread.
    static Prepared Prepare(const std::string& assetPath, Use use);
    /// Puts a prepared picture on the graphics card and keeps it.
    const Texture& Keep(const std::string& assetPath, Use use, Prepared prepared);

    /// Whether the path was asked for before in any use.
    bool Reported(const std::string& assetPath) const;

    std::unique_ptr<Texture> _white;
    // A null entry remembers a picture that could not be read.
    // By use, then path.
    std::unordered_map<std::string, std::unique_ptr<Texture>> _textures[USES];
};

} // namespace Engine
