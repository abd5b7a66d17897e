/*
 * Forwards static asset calls to the AssetStore of the current world, so callers need no store of
 * their own. The store is looked up again on each such call, which lets the same code follow a
 * change of world. Loaders are kept apart from the worlds in one process-wide table: start-up code
 * fills it, and a store asks for an entry when a path is not in its cache yet.
 */
#include "data/AssetDatabase.h"

#include "core/Debug.h"
#include "core/World.h"
#include "data/AssetStore.h"
#include "data/Template.h"

#include <fmt/format.h>

#include <unordered_map>

namespace Engine {

namespace {

// Process-wide, like the type registry: which code reads which kind of file, registered once at start-up.
std::unordered_map<std::type_index, AssetDatabase::LoaderEntry>& Loaders() {
    // Built on the first call, so a loader may be registered from another file's static
    // initializer whatever order those run in.
    static std::unordered_map<std::type_index, AssetDatabase::LoaderEntry> loaders;
    return loaders;
}

std::string NoStore(std::string_view call) {
    return fmt::format("AssetDatabase::{}: no asset store, as no world runs or it runs without one; install an "
                       "AssetStore when the world is made.",
                       call);
}

AssetStore* Store() {
    return World::HasCurrent() ? World::Current().Find<AssetStore>() : nullptr;
}

AssetStore* StoreOrLog(std::string_view call) {
    AssetStore* store = Store();
    if (!store)
        Debug::LogError(NoStore(call));
    return store;
}

} // namespace

void AssetDatabase::SetRoot(std::filesystem::path root) {
    if (AssetStore* store = StoreOrLog("SetRoot"))
        store->SetRoot(std::move(root));
}

std::filesystem::path AssetDatabase::root() {
    AssetStore* store = StoreOrLog("root");
    return store ? store->root() : std::filesystem::path();
}

std::filesystem::path AssetDatabase::FullPath(std::string_view assetPath) {
    AssetStore* store = StoreOrLog("FullPath");
    // Without a store the path comes back as given, with no asset folder in front.
    return store ? store->FullPath(assetPath) : std::filesystem::path(assetPath);
}

Asset* AssetDatabase::LoadAsset(const std::string& path, const std::type_info& type) {
    std::string error;
    // The overload called here hands its failure back as text, so this is where it gets logged.
    Asset* asset = LoadAsset(path, type, nullptr, error);
    if (!asset)
        Debug::LogError(error);
    return asset;
}

Asset* AssetDatabase::LoadAsset(const std::string& path, const std::type_info& type, TypeTest isWanted,
                                std::string& error) {
    AssetStore* store = Store();
    if (!store) {
        error = NoStore(fmt::format("LoadAsset(\"{}\")", path));
        return nullptr;
    }
    return store->LoadAsset(path, type, isWanted, error);
}

void AssetDatabase::RegisterLoader(std::type_index type, Loader loader, StandIn standIn) {
    // Assets already cached stay as they are; a replaced loader affects later loads.
    Loaders()[type] = {std::move(loader), std::move(standIn)};
}

const AssetDatabase::LoaderEntry* AssetDatabase::FindLoader(const std::type_info& type) {
    if (auto found = Loaders().find(std::type_index(type)); found != Loaders().end())
        return &found->second;
    if (type == typeid(Template)) {
        static const LoaderEntry templates{&Template::Load, nullptr};
        return &templates;
    }
    return nullptr;
}

void AssetDatabase::Clear() {
    if (AssetStore* store = StoreOrLog("Clear"))
        store->Clear();
}

std::size_t AssetDatabase::loadedCount() {
    AssetStore* store = StoreOrLog("loadedCount");
    return store ? store->loadedCount() : 0;
}

} // namespace Engine
