/*
 * Forwards each static preference call to the PreferenceStore of the current world. The store is
 * looked up afresh on every call and no pointer is kept, so after a change of world the next call
 * reaches the new world's store. When the lookup fails it has already logged the error, and the
 * caller only picks its neutral answer: the default text, false, an empty path or doing nothing.
 */
#include "data/PlayerPrefs.h"

#include "core/Debug.h"
#include "core/World.h"

#include <fmt/format.h>

namespace Engine {

namespace {

PreferenceStore* Store(const char* call) {
    // HasCurrent is asked first, so Current is reached only when there is a world to return.
    PreferenceStore* store = World::HasCurrent() ? World::Current().Find<PreferenceStore>() : nullptr;
    if (!store)
        Debug::LogError(fmt::format("PlayerPrefs.{}: no preference store, as no world runs or it runs without one; "
                                    "install a PreferenceStore when the world is made.",
                                    call));
    return store;
}

} // namespace

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    if (PreferenceStore* store = Store("SetString"))
        store->SetString(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    PreferenceStore* store = Store("GetString");
    return store ? store->GetString(key, defaultValue) : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    PreferenceStore* store = Store("HasKey");
    // False means either no such key or no store; only the log tells the two apart.
    return store && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (PreferenceStore* store = Store("DeleteKey"))
        store->DeleteKey(key);
}

bool PlayerPrefs::Save() {
    PreferenceStore* store = Store("Save");
    return store && store->Save();
}

void PlayerPrefs::Load(const std::filesystem::path& folder) {
    if (PreferenceStore* store = Store("Load"))
        store->Load(folder);
}

std::filesystem::path PlayerPrefs::FilePath() {
    PreferenceStore* store = Store("FilePath");
    return store ? store->FilePath() : std::filesystem::path();
}

std::filesystem::path PlayerPrefs::BackupPath() {
    PreferenceStore* store = Store("BackupPath");
    return store ? store->BackupPath() : std::filesystem::path();
}

void PlayerPrefs::Unload() {
    if (PreferenceStore* store = Store("Unload"))
        store->Unload();
}

} // namespace Engine
