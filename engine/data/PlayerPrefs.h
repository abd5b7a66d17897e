#pragma once

#include "data/PreferenceStore.h"

#include <filesystem>
#include <string>

namespace Engine {

/// The running world's preference store (see PreferenceStore), for the game's code. Without a world or without its
/// Preferences module every call is a logged error: reads give the default, writes and saves do nothing.
class PlayerPrefs {
public:
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static bool Save();
    static void Load(const std::filesystem::path& folder);
    static std::filesystem::path FilePath();
    static std::filesystem::path BackupPath();
    static void Unload();

    static constexpr const char* FILE_NAME = PreferenceStore::FILE_NAME;
    static constexpr const char* BACKUP_SUFFIX = PreferenceStore::BACKUP_SUFFIX;
    static constexpr const char* UNREADABLE_LABEL = PreferenceStore::UNREADABLE_LABEL;
};

} // namespace Engine
