#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

struct Locale;

/// The string tables: one collection per file `<asset root>/localization/<Collection>.json` (the asset root of
/// AssetDatabase), holding for each locale
/// code an object of keys and texts: {"en": {"NewGame": "New game"}, "ru": {"NewGame": "Новая игра"}}.
/// A collection is read on first use and kept. A file that is missing or malformed is logged once, naming the file
/// and the JSON location; its good entries still load. Main thread only.
class LocalizationDatabase {
public:
    /// Reads the collection files from this folder instead (tests, tools); an empty path follows the asset root
    /// again. Loaded collections are forgotten whenever the folder changes.
    static void SetTablesFolder(const std::filesystem::path& folder);
    static std::filesystem::path TablesFolder();

    /// The entry in the selected locale, or the missing-entry text (logged once per table, key and locale).
    static std::string GetLocalizedString(std::string_view table, std::string_view key);
    static std::string GetLocalizedString(std::string_view table, std::string_view key, const Locale& locale);
    /// The entry, without logging anything when it is missing.
    static bool TryGetLocalizedString(std::string_view table, std::string_view key, const Locale& locale,
                                      std::string& text);
    /// Whether the collection's file could be read (loading it when needed).
    static bool HasTable(std::string_view table);
    /// What a text shows for an entry that does not exist.
    static std::string MissingEntryText(std::string_view table, std::string_view key);

    /// Forgets the loaded collections and the missing entries already reported (files changed, tests).
    static void ClearCache();

    static constexpr const char* TABLES_FOLDER = "localization";
};

} // namespace Engine
