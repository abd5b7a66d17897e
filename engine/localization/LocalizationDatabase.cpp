/*
 * Looks up texts by table, key and locale in JSON files that are loaded on demand into one
 * process-wide store. Lookups go through Find, which drops the cache when the folder has changed,
 * then returns the cached collection or loads it. Failed loads are cached too, so a bad file is
 * not reopened or logged again until the cache is cleared. Missing entries are remembered in the
 * same store to keep each of them to one log line.
 */
#include "localization/LocalizationDatabase.h"

#include "core/Debug.h"
#include "data/AssetDatabase.h"
#include "data/JsonPointer.h"
#include "localization/LocalizationSettings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <unordered_map>

namespace Engine {

namespace {

using Entries = std::unordered_map<std::string, std::string>;

struct Collection {
    // True once the file has parsed to a JSON object, even if some of its locales or entries were
    // rejected.
    bool readable = false;
    std::map<std::string, Entries, std::less<>> locales;
};

struct Store {
    std::filesystem::path chosenFolder; // empty: follow the asset root
    std::filesystem::path loadedFrom;   // the folder the cached collections came from
    // Find hands out references into this map. Inserting another table leaves them valid, but
    // clearing the map does not.
    std::map<std::string, Collection, std::less<>> collections;
    // Table, key and locale code of the entries already logged.
    std::set<std::tuple<std::string, std::string, std::string>> reportedMissing;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string Describe(const nlohmann::json& value) {
    std::string text = value.dump();
    // Longer values are cut to 37 bytes plus three dots, 40 in all, to keep log lines short.
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// Problems are logged and skipped one at a time: a locale that is not an object adds nothing, and
// an entry that is not a string is left out while the others are kept.
void ReadLocale(const std::filesystem::path& file, const std::string& code, const nlohmann::json& entries,
                Entries& into) {
    const std::string where = JsonPointer::OfKey(code);
    if (!entries.is_object()) {
        Debug::LogError(fmt::format("String table {} at {}: expected an object of \"key\": \"text\" entries, found {}",
                                    file.string(), where, Describe(entries)));
        return;
    }
    for (const auto& [key, text] : entries.items()) {
        if (!text.is_string()) {
            Debug::LogError(fmt::format("String table {} at {}{}: expected a text, found {}", file.string(), where,
                                        JsonPointer::OfKey(key), Describe(text)));
            continue;
        }
        into[key] = text.get<std::string>();
    }
}

// Each early return hands back a collection with readable still false, which callers take as
// "already reported".
Collection Load(const std::filesystem::path& file) {
    Collection collection;
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        Debug::LogError(fmt::format("String table {} cannot be opened (missing or unreadable).", file.string()));
        return collection;
    }
    std::ostringstream content;
    content << stream.rdbuf();
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(content.str());
    } catch (const nlohmann::json::parse_error& error) {
        Debug::LogError(fmt::format("String table {} is not valid JSON: {}", file.string(), error.what()));
        return collection;
    }
    if (!document.is_object()) {
        Debug::LogError(fmt::format("String table {} at /: expected an object of locales (\"en\": {{...}}), found {}",
                                    file.string(), Describe(document)));
        return collection;
    }
    collection.readable = true;
    // Indexing creates the locale even when ReadLocale rejects its value; lookups in it then fail
    // at the key.
    for (const auto& [code, entries] : document.items())
        ReadLocale(file, code, entries, collection.locales[code]);
    return collection;
}

std::filesystem::path FileOf(std::string_view table) {
    return LocalizationDatabase::TablesFolder() / (std::string(table) + ".json");
}

// The reference holds until ClearCache runs, which a later Find can trigger when the folder has
// changed.
const Collection& Find(std::string_view table) {
    Store& store = TheStore();
    // The asset root may have moved (--assets, tests) since the collections were read.
    if (std::filesystem::path folder = LocalizationDatabase::TablesFolder(); folder != store.loadedFrom) {
        // ClearCache leaves loadedFrom alone, so it is set here; otherwise each lookup would see a
        // changed folder and reload.
        LocalizationDatabase::ClearCache();
        store.loadedFrom = std::move(folder);
    }
    if (auto found = store.collections.find(table); found != store.collections.end())
        return found->second;
    return store.collections.emplace(std::string(table), Load(FileOf(table))).first->second;
}

} // namespace

// Only stores the choice. The next Find compares folders and clears the cache, so changing the
// folder and changing it back between lookups keeps what was loaded.
void LocalizationDatabase::SetTablesFolder(const std::filesystem::path& folder) {
    TheStore().chosenFolder = folder;
}

std::filesystem::path LocalizationDatabase::TablesFolder() {
    const Store& store = TheStore();
    return store.chosenFolder.empty() ? AssetDatabase::root() / TABLES_FOLDER : store.chosenFolder;
}

// Clearing the reports as well lets an entry that is still missing be logged again after a reload.
void LocalizationDatabase::ClearCache() {
    TheStore().collections.clear();
    TheStore().reportedMissing.clear();
}

bool LocalizationDatabase::HasTable(std::string_view table) {
    return Find(table).readable;
}

bool LocalizationDatabase::TryGetLocalizedString(std::string_view table, std::string_view key, const Locale& locale,
                                                 std::string& text) {
    // A table that failed to load has no locales, so it ends in the first return below. On failure
    // the caller's text is left as it was.
    const Collection& collection = Find(table);
    auto entries = collection.locales.find(locale.Identifier);
    if (entries == collection.locales.end())
        return false;
    // The map of entries is keyed by std::string and has no lookup by view, hence the temporary.
    auto entry = entries->second.find(std::string(key));
    if (entry == entries->second.end())
        return false;
    text = entry->second;
    return true;
}

std::string LocalizationDatabase::MissingEntryText(std::string_view table, std::string_view key) {
    return fmt::format("No translation found for '{}' in {}", key, table);
}

std::string LocalizationDatabase::GetLocalizedString(std::string_view table, std::string_view key,
                                                     const Locale& locale) {
    std::string text;
    if (TryGetLocalizedString(table, key, locale, text))
        return text;
    // A table that cannot be read has been reported already; report each missing entry of a good one once.
    if (Find(table).readable) {
        auto reported = std::make_tuple(std::string(table), std::string(key), locale.Identifier);
        // insert returns true in second only for a triple that was not there yet, so repeats skip
        // the log but still return the placeholder text below.
        if (TheStore().reportedMissing.insert(std::move(reported)).second)
            Debug::LogError(fmt::format("String table {} has no entry '{}' for the locale '{}'.",
                                        FileOf(table).string(), key, locale.Identifier));
    }
    return MissingEntryText(table, key);
}

std::string LocalizationDatabase::GetLocalizedString(std::string_view table, std::string_view key) {
    const Locale* selected = LocalizationSettings::SelectedLocale();
    // With no selected locale the placeholder comes back without reading the table or logging.
    return selected ? GetLocalizedString(table, key, *selected) : MissingEntryText(table, key);
}

} // namespace Engine
