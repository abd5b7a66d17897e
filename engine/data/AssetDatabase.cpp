#include "data/AssetDatabase.h"

#include "core/Debug.h"
#include "core/TypeNames.h"
#include "data/DocumentContext.h"
#include "data/JsonDocument.h"
#include "data/ProjectSettings.h"
#include "data/RecordReader.h"
#include "data/Template.h"

#include <fmt/format.h>

#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

enum class FileState { Loading, Loaded, Failed };

struct RecordFile {
    FileState state = FileState::Loading;
    std::string error;
};

struct LoaderEntry {
    AssetDatabase::Loader load;
    AssetDatabase::StandIn standIn;
};

struct Store {
    // Kept in load order and destroyed in reverse, so a record never outlives what it was loaded after.
    std::vector<std::unique_ptr<Asset>> owned;
    std::unordered_map<std::string, Asset*> byPath;
    std::unordered_map<std::string, RecordFile> recordFiles;
    std::unordered_map<std::type_index, LoaderEntry> loaders;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string NormalPath(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

const LoaderEntry* FindLoader(const std::type_info& type) {
    Store& store = TheStore();
    if (auto found = store.loaders.find(std::type_index(type)); found != store.loaders.end())
        return &found->second;
    if (type == typeid(Template)) {
        static const LoaderEntry templates{&Template::Load, nullptr};
        return &templates;
    }
    return nullptr;
}

} // namespace

void AssetDatabase::SetRoot(std::filesystem::path root) {
    if (root == s_root)
        return;
    Clear();
    s_root = std::move(root);
}

Asset* AssetDatabase::LoadAsset(const std::string& path, const std::type_info& type) {
    std::string error;
    Asset* asset = LoadAsset(path, type, nullptr, error);
    if (!asset)
        Debug::LogError(error);
    return asset;
}

Asset* AssetDatabase::LoadAsset(const std::string& path, const std::type_info& type, TypeTest isWanted,
                                std::string& error) {
    if (path.empty()) {
        error = fmt::format("no asset path given for a {}", DocumentContext::TypeName(type));
        return nullptr;
    }
    const std::size_t hash = path.find('#');
    Asset* asset = hash == std::string::npos
                       ? LoadFile(path, type, error)
                       : LoadRecord(NormalPath(path.substr(0, hash)), path.substr(hash + 1), error);
    if (asset && !DocumentContext::Accepts(*asset, type, isWanted)) {
        error = fmt::format("'{}' is a {}, not a {}", path, TypeNames::Of(*asset), DocumentContext::TypeName(type));
        return nullptr;
    }
    return asset;
}

Asset* AssetDatabase::LoadRecord(const std::string& file, const std::string& id, std::string& error) {
    Store& store = TheStore();
    const std::string key = file + "#" + id;
    if (auto found = store.byPath.find(key); found != store.byPath.end())
        return found->second;
    if (!LoadRecordFile(file, error))
        return nullptr;
    if (auto found = store.byPath.find(key); found != store.byPath.end())
        return found->second;
    error = fmt::format("{} has no record with the id {}", file, id);
    return nullptr;
}

bool AssetDatabase::LoadRecordFile(const std::string& file, std::string& error) {
    Store& store = TheStore();
    if (auto known = store.recordFiles.find(file); known != store.recordFiles.end()) {
        if (known->second.state != FileState::Failed)
            return true;
        error = fmt::format("{} could not be loaded: {}", file, known->second.error);
        return false;
    }
    auto document = JsonDocument::Load(FullPath(file), file, error);
    if (!document) {
        store.recordFiles[file] = {FileState::Failed, error};
        return false;
    }
    RecordReader reader(*document, file);
    std::vector<RecordReader::Created> created;
    if (!reader.CreateRecords(created)) {
        error = fmt::format("{} has errors (see above)", file);
        store.recordFiles[file] = {FileState::Failed, error};
        return false;
    }
    // The records are known before their fields are read, so that records naming each other find one another.
    store.recordFiles[file] = {FileState::Loading, {}};
    for (RecordReader::Created& made : created) {
        store.byPath[made.record->assetPath()] = made.record.get();
        store.owned.push_back(std::move(made.record));
    }
    if (!reader.ReadFields()) {
        // The half-read records stay owned (something may already point at them) but are no longer handed out.
        for (const RecordReader::Created& made : created)
            store.byPath.erase(file + "#" + made.id);
        error = fmt::format("{} has errors (see above)", file);
        store.recordFiles[file] = {FileState::Failed, error};
        return false;
    }
    store.recordFiles[file].state = FileState::Loaded;
    return true;
}

Asset* AssetDatabase::LoadFile(const std::string& path, const std::type_info& type, std::string& error) {
    Store& store = TheStore();
    std::string key = NormalPath(path);
    if (type == typeid(Template) && std::filesystem::path(key).extension().empty())
        key += ".json";
    if (auto found = store.byPath.find(key); found != store.byPath.end())
        return found->second;
    const LoaderEntry* loader = FindLoader(type);
    if (!loader) {
        error = fmt::format("no loader for {} assets (asked for '{}')", DocumentContext::TypeName(type), path);
        return nullptr;
    }
    const std::filesystem::path file = FullPath(key);
    std::error_code missing;
    std::unique_ptr<Asset> asset;
    if (!std::filesystem::is_regular_file(file, missing))
        error = fmt::format("no asset '{}': {} does not exist", path, file.string());
    else
        asset = loader->load(file, key, error);
    if (!asset && loader->standIn) {
        // Kept under the path like the real asset, so the warning comes once however often the file is named.
        Debug::LogWarning(fmt::format("{}; an empty {} takes its place", error, DocumentContext::TypeName(type)));
        error.clear();
        asset = loader->standIn();
    }
    return asset ? Keep(std::move(asset), key) : nullptr;
}

Asset* AssetDatabase::Keep(std::unique_ptr<Asset> asset, const std::string& key) {
    Store& store = TheStore();
    asset->SetAssetPath(key);
    if (asset->name().empty())
        asset->SetName(key);
    Asset* loaded = asset.get();
    store.byPath[key] = loaded;
    store.owned.push_back(std::move(asset));
    return loaded;
}

void AssetDatabase::RegisterLoader(std::type_index type, Loader loader, StandIn standIn) {
    TheStore().loaders[type] = {std::move(loader), std::move(standIn)};
}

void AssetDatabase::Clear() {
    Store& store = TheStore();
    store.byPath.clear();
    store.recordFiles.clear();
    while (!store.owned.empty())
        store.owned.pop_back();
    ProjectSettings::Reload();
}

std::size_t AssetDatabase::loadedCount() {
    return TheStore().owned.size();
}

} // namespace Engine
