#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Engine {

/// The preference store: texts under keys, kept in `<folder>/prefs.json` (a JSON object of strings).
/// Nothing touches the disk before Load has chosen the folder; Save writes the whole store so that a crash or
/// power loss never leaves half a file, keeping the previous file as `prefs.json.bak`. A stored file that cannot
/// be read is renamed aside (`prefs.json.unreadable-<time>`) and logged, never overwritten. Main thread only.
class PlayerPrefs {
public:
    /// Keys and values must be UTF-8; anything else is refused with an error in the log.
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);

    /// Writes the store to FilePath(). False (and an error in the log) when nothing was written.
    static bool Save();

    /// Chooses the folder (usually Application::persistentDataPath()) and reads the store from it, falling back
    /// to the backup when the main file is missing or unreadable. Unsaved changes are dropped.
    static void Load(const std::filesystem::path& folder);
    /// `<folder>/prefs.json`; empty before Load.
    static std::filesystem::path FilePath();
    static std::filesystem::path BackupPath();
    /// Forgets every key and the folder; the files stay as they are (tests).
    static void Unload();

    static constexpr const char* FILE_NAME = "prefs.json";
    static constexpr const char* BACKUP_SUFFIX = ".bak";
    static constexpr const char* UNREADABLE_LABEL = "unreadable";

private:
    static bool ReadFile(const std::filesystem::path& path);
    static void MoveAside(const std::filesystem::path& path);
    static bool MoveHeldFilesAside();

    static inline std::map<std::string, std::string> s_values;
    static inline std::filesystem::path s_folder;
    /// Unreadable files that could not be renamed aside: Save refuses to write over them.
    static inline std::vector<std::filesystem::path> s_heldFiles;
};

} // namespace Engine
