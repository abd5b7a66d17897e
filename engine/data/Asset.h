#pragma once

#include "core/Object.h"

#include <string>

namespace Engine {

/// Game data loaded from a file under assets/: records, templates, clips, pictures. The world's asset store owns
/// every asset until the world ends (or AssetDatabase::Clear); one asset is one object however often it is
/// referred to, so asset pointers held by components stay valid as long as the components.
class Asset : public Object {
public:
    /// "data/items.json#3", "resources/Music.json", "audio/door_open.ogg"
    const std::string& assetPath() const { return _assetPath; }
    void SetAssetPath(std::string path) { _assetPath = std::move(path); }

protected:
    Asset() = default;

private:
    std::string _assetPath;
};

} // namespace Engine
