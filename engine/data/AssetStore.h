#pragma once

#include "core/EngineModule.h"
#include "data/Asset.h"
#include "data/LoadContext.h"
#include "data/ProjectData.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine {

/// The asset database of one world (its Assets module; AssetDatabase reaches it): every asset loaded from one
/// asset folder, cached by path and owned here, plus the folder's project settings. Pointers to its assets stay
/// valid until Clear, SetRoot or the store's end, which comes after every scene object of its world. Paths are
/// described at AssetDatabase. Main thread only.
class AssetStore final : public EngineModule {
public:
    static constexpr ModuleSlot SLOT = ModuleSlot::Assets;

    explicit AssetStore(std::filesystem::path root = "assets");
    ~AssetStore() override;
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    /// Changing the asset folder forgets every asset and the project settings.
    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& root() const { return _root; }
    std::filesystem::path FullPath(std::string_view assetPath) const { return _root / assetPath; }

    /// Null with `error` set when the asset cannot be loaded or is not what `isWanted` (null: the registered test
    /// of `type`) accepts.
    Asset* LoadAsset(const std::string& path, const std::type_info& type, TypeTest isWanted, std::string& error);

    /// Destroys every asset; pointers and Refs to them go stale.
    void Clear();
    std::size_t loadedCount() const { return _owned.size(); }

    ProjectData& project() { return _project; }

private:
    enum class FileState { Loading, Loaded, Failed };
    struct RecordFile {
        FileState state = FileState::Loading;
        std::string error;
    };

    Asset* LoadRecord(const std::string& file, const std::string& id, std::string& error);
    bool LoadRecordFile(const std::string& file, std::string& error);
    Asset* LoadFile(const std::string& path, const std::type_info& type, std::string& error);
    Asset* Keep(std::unique_ptr<Asset> asset, const std::string& key);

    std::filesystem::path _root;
    ProjectData _project{_root};
    // Kept in load order and destroyed in reverse, so a record never outlives what it was loaded after.
    std::vector<std::unique_ptr<Asset>> _owned;
    std::unordered_map<std::string, Asset*> _byPath;
    std::unordered_map<std::string, RecordFile> _recordFiles;
};

} // namespace Engine
