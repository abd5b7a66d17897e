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

/// Every asset of the run, loaded on first use and cached by path. Paths are relative to the asset folder:
/// - "data/items.json#3": the record with "id": 3 in the records file data/items.json;
/// - "resources/Music" or "resources/Music.json": a Template;
/// - anything else ("audio/door_open.ogg"): the loader registered for the asset type asked for.
/// The database owns the assets; pointers to them stay valid until Clear or SetRoot. Main thread only.
class AssetDatabase {
public:
    /// Makes an asset from a file; null with `error` set when the file is not a valid asset.
    using Loader = std::function<std::unique_ptr<Asset>(const std::filesystem::path& file, const std::string& assetPath,
                                                        std::string& error)>;

    /// The asset folder ("assets" under the working folder until set). Changing it forgets every asset.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& root() { return s_root; }
    static std::filesystem::path FullPath(std::string_view assetPath) { return s_root / assetPath; }

    /// The asset at `path` of type `type` (or derived from it); null with a logged error when it cannot be loaded.
    static Asset* LoadAsset(const std::string& path, const std::type_info& type);
    /// The same, reporting failure through `error` instead of the log; `isWanted` checks the type (null: the
    /// registered test of `type`).
    static Asset* LoadAsset(const std::string& path, const std::type_info& type, TypeTest isWanted, std::string& error);
    template <typename T>
    static T* Load(const std::string& path) {
        return dynamic_cast<T*>(LoadAsset(path, typeid(T)));
    }

    /// Makes the stand-in for an optional asset whose file cannot be read (silence for a clip).
    using StandIn = std::function<std::unique_ptr<Asset>()>;

    /// The loader for files of one asset type (clips, pictures, dialogue containers). Replaces an earlier one.
    /// With a stand-in the type is optional media: a file of it that is missing or cannot be read is a warning,
    /// logged once, and every reference to it gets the stand-in, so nothing that refers to it fails with it.
    static void RegisterLoader(std::type_index type, Loader loader, StandIn standIn = nullptr);

    /// Destroys every asset (tests); pointers and Refs to them go stale. Loaders stay registered.
    static void Clear();
    static std::size_t loadedCount();

private:
    static Asset* LoadRecord(const std::string& file, const std::string& id, std::string& error);
    static bool LoadRecordFile(const std::string& file, std::string& error);
    static Asset* LoadFile(const std::string& path, const std::type_info& type, std::string& error);
    static Asset* Keep(std::unique_ptr<Asset> asset, const std::string& key);

    static inline std::filesystem::path s_root = "assets";
};

} // namespace Engine
