#pragma once

#include "data/Asset.h"
#include "data/LoadContext.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace Engine {

/// The running world's assets (its AssetStore), loaded on first use and cached by path. Paths are relative to the
/// asset folder:
/// - "data/items.json#3": the record with "id": 3 in the records file data/items.json;
/// - "resources/Music" or "resources/Music.json": a Template;
/// - anything else ("audio/door_open.ogg"): the loader registered for the asset type asked for.
/// The world's store owns the assets; pointers to them stay valid until Clear, SetRoot or the world's end. Without a
/// world or without its store every call is a logged error and loads nothing. Main thread only.
class AssetDatabase {
public:
    /// Makes an asset from a file; null with `error` set when the file is not a valid asset.
    using Loader = std::function<std::unique_ptr<Asset>(const std::filesystem::path& file, const std::string& assetPath,
                                                        std::string& error)>;

    /// The asset folder of the running world ("assets" under the working folder until set). Changing it forgets
    /// every asset.
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path root();
    static std::filesystem::path FullPath(std::string_view assetPath);

    /// The asset at `path` of type `type` (or derived from it); null with a logged error when it cannot be loaded.
    static Asset* LoadAsset(const std::string& path, const std::type_info& type);
    /// The same, reporting failure through `error` instead of the log; `isWanted` checks the type (null: the
    /// registered test of `type`).
    static Asset* LoadAsset(const std::string& path, const std::type_info& type, TypeTest isWanted, std::string& error);
    template <typename T> static T* Load(const std::string& path) {
        return dynamic_cast<T*>(LoadAsset(path, typeid(T)));
    }

    /// Makes the stand-in for an optional asset whose file cannot be read (silence for a clip).
    using StandIn = std::function<std::unique_ptr<Asset>()>;
    struct LoaderEntry {
        Loader load;
        StandIn standIn;
    };

    /// The loader for files of one asset type (clips, pictures, dialogue containers), for every world. Replaces an
    /// earlier one. With a stand-in the type is optional media: a file of it that is missing or cannot be read is a
    /// warning, logged once, and every reference to it gets the stand-in, so nothing that refers to it fails with it.
    static void RegisterLoader(std::type_index type, Loader loader, StandIn standIn = nullptr);
    /// The loader for `type`, or null.
    static const LoaderEntry* FindLoader(const std::type_info& type);

    /// Destroys every asset of the running world (tests); pointers and Refs to them go stale.
    static void Clear();
    static std::size_t loadedCount();
};

} // namespace Engine
