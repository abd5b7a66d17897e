/*
 * Loads assets on first request and answers later requests for the same path from a cache. A path
 * with '#' leads to a record, and its whole file is loaded at once; other paths go through the
 * loader registered for the type asked for. Both routes put the asset into the owning list and its
 * address into the path index, so the two must change together. The type is checked last, on
 * cached and new assets alike.
 */
#include "data/AssetStore.h"

#include "core/Debug.h"
#include "core/TypeNames.h"
#include "data/AssetDatabase.h"
#include "data/DocumentContext.h"
#include "data/JsonDocument.h"
#include "data/RecordReader.h"
#include "data/Template.h"

#include <fmt/format.h>

namespace Engine {

namespace {

// Works on the text alone, without touching the disk: "data/./items.json" and
// "data/old/../items.json" both give "data/items.json", so different spellings share one cache
// entry.
std::string NormalPath(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

} // namespace

AssetStore::AssetStore(std::filesystem::path root) : _root(std::move(root)) {}

AssetStore::~AssetStore() {
    // Clear destroys the assets newest first, an order the vector's own destructor does not
    // promise.
    Clear();
}

void AssetStore::SetRoot(std::filesystem::path root) {
    // The comparison goes by the path as written: "./assets" counts as a change from "assets" and
    // drops everything.
    if (root == _root)
        return;
    Clear();
    _root = std::move(root);
}

Asset* AssetStore::LoadAsset(const std::string& path, const std::type_info& type, TypeTest isWanted,
                             std::string& error) {
    if (path.empty()) {
        error = fmt::format("no asset path given for a {}", DocumentContext::TypeName(type));
        return nullptr;
    }
    // "data/items.json#3" splits at the first '#' into the file "data/items.json" and the id "3".
    // The requested type plays no part in finding a record; the check below covers it.
    const std::size_t hash = path.find('#');
    Asset* asset = hash == std::string::npos
                       ? LoadFile(path, type, error)
                       : LoadRecord(NormalPath(path.substr(0, hash)), path.substr(hash + 1), error);
    // The cached asset may have been loaded for a request of another type. A mismatch fails this
    // request and leaves the asset in the cache.
    if (asset && !DocumentContext::Accepts(*asset, type, isWanted)) {
        error = fmt::format("'{}' is a {}, not a {}", path, TypeNames::Of(*asset), DocumentContext::TypeName(type));
        return nullptr;
    }
    return asset;
}

Asset* AssetStore::LoadRecord(const std::string& file, const std::string& id, std::string& error) {
    const std::string key = file + "#" + id;
    if (auto found = _byPath.find(key); found != _byPath.end())
        return found->second;
    // This brings in all records of the file, so the second lookup finds the id unless the file
    // lacks it.
    if (!LoadRecordFile(file, error))
        return nullptr;
    if (auto found = _byPath.find(key); found != _byPath.end())
        return found->second;
    error = fmt::format("{} has no record with the id {}", file, id);
    return nullptr;
}

bool AssetStore::LoadRecordFile(const std::string& file, std::string& error) {
    if (auto known = _recordFiles.find(file); known != _recordFiles.end()) {
        // Loading counts as success too: a request made while the fields of this file are being
        // read must not start reading it again.
        if (known->second.state != FileState::Failed)
            return true;
        error = fmt::format("{} could not be loaded: {}", file, known->second.error);
        return false;
    }
    auto document = JsonDocument::Load(FullPath(file), file, error);
    if (!document) {
        // The failure is remembered until Clear, so later requests get the same reason without
        // parsing the file again.
        _recordFiles[file] = {FileState::Failed, error};
        return false;
    }
    RecordReader reader(*document, file);
    std::vector<RecordReader::Created> created;
    if (!reader.CreateRecords(created)) {
        error = fmt::format("{} has errors (see above)", file);
        _recordFiles[file] = {FileState::Failed, error};
        return false;
    }
    // The records are known before their fields are read, so that records naming each other find one another.
    _recordFiles[file] = {FileState::Loading, {}};
    for (RecordReader::Created& made : created) {
        // The index entry comes first, because the move below leaves `made.record` null. `made.id`
        // survives the move and serves the clean-up after a failed read.
        _byPath[made.record->assetPath()] = made.record.get();
        _owned.push_back(std::move(made.record));
    }
    if (!reader.ReadFields()) {
        // The half-read records stay owned (something may already point at them) but are no longer handed out.
        for (const RecordReader::Created& made : created)
            _byPath.erase(file + "#" + made.id);
        error = fmt::format("{} has errors (see above)", file);
        _recordFiles[file] = {FileState::Failed, error};
        return false;
    }
    _recordFiles[file].state = FileState::Loaded;
    return true;
}

Asset* AssetStore::LoadFile(const std::string& path, const std::type_info& type, std::string& error) {
    std::string key = NormalPath(path);
    // "resources/Music" becomes "resources/Music.json", so both spellings name one asset.
    if (type == typeid(Template) && std::filesystem::path(key).extension().empty())
        key += ".json";
    if (auto found = _byPath.find(key); found != _byPath.end())
        return found->second;
    const AssetDatabase::LoaderEntry* loader = AssetDatabase::FindLoader(type);
    if (!loader) {
        error = fmt::format("no loader for {} assets (asked for '{}')", DocumentContext::TypeName(type), path);
        return nullptr;
    }
    const std::filesystem::path file = FullPath(key);
    // With an error code the check does not throw; a file whose status cannot be read is treated
    // as missing.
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

Asset* AssetStore::Keep(std::unique_ptr<Asset> asset, const std::string& key) {
    asset->SetAssetPath(key);
    // A name set by the loader is kept; the path fills in when there is none.
    if (asset->name().empty())
        asset->SetName(key);
    Asset* loaded = asset.get();
    _byPath[key] = loaded;
    _owned.push_back(std::move(asset));
    return loaded;
}

void AssetStore::Clear() {
    // The index is emptied before the assets go, so it never holds a pointer to a destroyed one.
    _byPath.clear();
    _recordFiles.clear();
    while (!_owned.empty())
        _owned.pop_back();
    _project.Reload();
}

} // namespace Engine
