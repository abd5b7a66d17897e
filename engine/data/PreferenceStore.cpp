/*
 * Keeps texts by key in memory and carries them to and from a JSON file in a chosen folder. Load
 * picks the folder and tries the main file, then the backup; edits change only the map until Save
 * writes all of it through AtomicFile. A file that cannot be read is renamed aside. If even that
 * fails, its path goes into _heldFiles, and Save retries the rename and refuses to write while one
 * path is still held.
 */
#include "data/PreferenceStore.h"

#include "core/Debug.h"
#include "core/Utf8.h"
#include "data/AtomicFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <string_view>
#include <system_error>

namespace Engine {

namespace {

using Json = nlohmann::json;

// Returns an empty string on success, else what is wrong with the text.
std::string ParseStore(const std::string& text, std::map<std::string, std::string>& values) {
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& error) {
        return error.what();
    }
    if (!document.is_object())
        return fmt::format("expected an object of texts, found {}", document.type_name());
    std::map<std::string, std::string> parsed;
    for (const auto& [key, value] : document.items()) {
        if (!value.is_string())
            return fmt::format("the value of \"{}\" is {}, expected a text", key, value.type_name());
        parsed.emplace(key, value.get<std::string>());
    }
    // Assigned only once every entry has passed, so a bad file leaves the caller's map untouched:
    // {"a": "1", "b": 2} gives an error, not a store that holds just a.
    values = std::move(parsed);
    return {};
}

} // namespace

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    // The JSON writer throws on malformed UTF-8, so such text is refused before it can spoil a save.
    if (!Utf8::IsValid(key) || !Utf8::IsValid(value)) {
        // A malformed key is shown as "?", so the log line itself stays valid UTF-8.
        Debug::LogError(fmt::format("PlayerPrefs.SetString: the key or value of \"{}\" is not UTF-8 text; not stored",
                                    Utf8::IsValid(key) ? key : std::string("?")));
        return;
    }
    _values[key] = value;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto found = _values.find(key);
    return found == _values.end() ? defaultValue : found->second;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return _values.contains(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    _values.erase(key);
}

bool PreferenceStore::Save() {
    if (_folder.empty()) {
        Debug::LogError("PlayerPrefs.Save: no folder chosen; call PlayerPrefs::Load(folder) first");
        return false;
    }
    // Must come before Replace, which writes to both the main and the backup path: an unreadable
    // file still held at either one would be lost.
    if (!MoveHeldFilesAside())
        return false;
    // Starts as an object because a default Json is null: an empty store must be written as {},
    // since ParseStore would refuse null at the next Load.
    Json document = Json::object();
    for (const auto& [key, value] : _values)
        document[key] = value;
    std::string error;
    if (!AtomicFile::Replace(FilePath(), document.dump(2) + "\n", BackupPath(), error)) {
        Debug::LogError(fmt::format("Cannot save the preferences to {}: {}", FilePath().string(), error));
        return false;
    }
    return true;
}

void PreferenceStore::Load(const std::filesystem::path& folder) {
    // Drops the old folder's values and held files first, so that neither carries over into the
    // new folder.
    Unload();
    _folder = folder;
    if (ReadFile(FilePath()))
        return;
    // Reached when the main file gave nothing. If both files are missing, as on a first run, the
    // store stays empty and nothing is logged.
    if (ReadFile(BackupPath()))
        Debug::LogWarning(fmt::format("Preferences restored from the backup {}", BackupPath().string()));
}

std::filesystem::path PreferenceStore::FilePath() const {
    // Without this test an empty folder would give the relative path prefs.json, which lies in the
    // working directory.
    return _folder.empty() ? _folder : _folder / FILE_NAME;
}

std::filesystem::path PreferenceStore::BackupPath() const {
    std::filesystem::path path = FilePath();
    // += appends plain text, giving prefs.json.bak, where /= would add a path component. An empty
    // path stays empty instead of becoming ".bak".
    if (!path.empty())
        path += BACKUP_SUFFIX;
    return path;
}

void PreferenceStore::Unload() {
    _values.clear();
    _folder.clear();
    _heldFiles.clear();
}

// True only when the values were taken from the file. A missing file is a quiet false; one that
// fails to read or parse is logged and moved aside, which frees its name for the next Save.
bool PreferenceStore::ReadFile(const std::filesystem::path& path) {
    const AtomicFile::ReadResult file = AtomicFile::Read(path);
    if (file.status == AtomicFile::ReadStatus::Missing)
        return false;
    std::string error = file.error;
    if (file.status == AtomicFile::ReadStatus::Ok) {
        error = ParseStore(file.text, _values);
        if (error.empty())
            return true;
    }
    Debug::LogError(fmt::format("Cannot read the preferences {}: {}", path.string(), error));
    MoveAside(path);
    return false;
}

void PreferenceStore::MoveAside(const std::filesystem::path& path) {
    std::string error;
    const std::filesystem::path kept = AtomicFile::MoveAside(path, UNREADABLE_LABEL, error);
    if (kept.empty()) {
        Debug::LogError(fmt::format("Cannot move {} aside ({}); it will not be overwritten", path.string(), error));
        _heldFiles.push_back(path);
        return;
    }
    Debug::LogWarning(fmt::format("Unreadable preferences {} kept as {}", path.string(), kept.string()));
}

bool PreferenceStore::MoveHeldFilesAside() {
    std::vector<std::filesystem::path> held;
    // MoveAside adds a path that fails again to _heldFiles, so the loop runs over a separate list.
    // What the member holds afterwards is exactly what is still in the way.
    held.swap(_heldFiles);
    for (const std::filesystem::path& path : held) {
        std::error_code error;
        // symlink_status looks at the link itself, so a link with a missing target still counts as
        // present. A file removed in the meantime simply drops off the list.
        if (std::filesystem::exists(std::filesystem::symlink_status(path, error)))
            MoveAside(path);
    }
    if (_heldFiles.empty())
        return true;
    Debug::LogError(fmt::format("PlayerPrefs.Save: not saved, so that {} is not overwritten", _heldFiles[0].string()));
    return false;
}

} // namespace Engine
