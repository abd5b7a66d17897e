#pragma once

#include "core/EngineModule.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Engine {

/// The preference store of one world (its Preferences module; PlayerPrefs reaches it): texts under keys, kept in
/// `<folder>/prefs.json` (a JSON object of strings). Nothing touches the disk before Load has chosen the folder;
/// Save writes the whole store so that a crash or power loss never leaves half a file, keeping the previous file as
/// `prefs.json.bak`. A stored file that cannot be read is renamed aside (`prefs.json.unreadable-<time>`) and logged,
/// never overwritten. Usable on its own too (tools, tests that prepare a store). Main thread only.
class PreferenceStore final : public EngineModule {
public:
    static constexpr ModuleSlot SLOT = ModuleSlot::Preferences;

    /// Keys and values must be UTF-8; anything else is refused with an error in the log.
    void SetString(const std::string& key, const std::string& value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    /// Writes the store to FilePath(). False (and an error in the log) when nothing was written.
    bool Save();

    /// Chooses the folder (usually Application::persistentDataPath()) and reads the store from it, falling back
    /// to the backup when the main file is missing or unreadable. Unsaved changes are dropped.
    void Load(const std::filesystem::path& folder);
    /// `<folder>/prefs.json`; empty before Load.
    std::filesystem::path FilePath() const;
    std::filesystem::path BackupPath() const;
    /// Forgets every key and the folder; the files stay as they are.
    void Unload();

    static constexpr const char* FILE_NAME = "prefs.json";
    static constexpr const char* BACKUP_SUFFIX = ".bak";
    static constexpr const char* UNREADABLE_LABEL = "unreadable";

private:
    bool ReadFile(const std::filesystem::path& path);
    void MoveAside(const std::filesystem::path& path);
    bool MoveHeldFilesAside();

    std::map<std::string, std::string> _values;
    std::filesystem::path _folder;
    /// Unreadable files that could not be renamed aside: Save refuses to write over them.
    std::vector<std::filesystem::path> _heldFiles;
};

} // namespace Engine
