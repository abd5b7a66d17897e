/*
 * Reads and writes single named values inside one JSON text held in the preference store. Nothing
 * is cached here: a getter parses the stored text anew, and a setter parses it, replaces one
 * member and writes the whole object back. Both go through ReadStored, so even a read can move an
 * unreadable text aside and save the store.
 */
#include "Settings/Options.h"

#include "core/Debug.h"
#include "data/PlayerPrefs.h"
#include "data/Trace.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

namespace Settings {

namespace {

void SaveIfStoreIsOpen() {
    // Before the store has its folder (tests, tools) there is nowhere to write yet.
    if (!Engine::PlayerPrefs::FilePath().empty())
        Engine::PlayerPrefs::Save();
}

/// Moves an unreadable stored text to a key of its own, so that the player's settings are never dropped unseen.
void KeepAside(const std::string& stored) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string key = fmt::format("{}{}", Options::UNREADABLE_PREFIX, seconds);
    // Two texts set aside in the same second would share a key. If the one ending in 100 is taken,
    // 100-2 is tried, then 100-3, so an earlier copy is not overwritten.
    for (int suffix = 2; Engine::PlayerPrefs::HasKey(key); ++suffix)
        key = fmt::format("{}{}-{}", Options::UNREADABLE_PREFIX, seconds, suffix);
    Engine::PlayerPrefs::SetString(key, stored);
    // Deleted only after the copy is set; with the key gone, later reads do not set the same text
    // aside again.
    Engine::PlayerPrefs::DeleteKey(Options::KEY);
    SaveIfStoreIsOpen();
    Engine::Debug::LogWarning(fmt::format("The preference '{}' in '{}' is not a JSON object; it is kept under '{}' and "
                                          "the default options apply.",
                                          Options::KEY, Engine::PlayerPrefs::FilePath().string(), key));
    Engine::Trace::Write("options_unreadable", {{"kept_as", key}});
}

/// The stored object; an empty one when nothing (readable) is stored.
nlohmann::json ReadStored() {
    const std::string text = Engine::PlayerPrefs::GetString(Options::KEY);
    if (text.empty())
        return nlohmann::json::object();
    // The false turns parse exceptions off: malformed text gives a discarded value, which
    // is_object() refuses just as it does a valid 5 or [1].
    nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (stored.is_object())
        return stored;
    KeepAside(text);
    return nlohmann::json::object();
}

/// The stored value named `name`, or null when there is none.
nlohmann::json StoredValue(std::string_view name) {
    const nlohmann::json stored = ReadStored();
    const auto found = stored.find(std::string(name));
    // Null stands for absent, so a member stored as JSON null counts as missing too.
    return found == stored.end() ? nlohmann::json() : *found;
}

void Store(std::string_view name, nlohmann::json value) {
    nlohmann::json stored = ReadStored();
    stored[std::string(name)] = std::move(value);
    Engine::PlayerPrefs::SetString(Options::KEY, stored.dump());
    SaveIfStoreIsOpen();
}

} // namespace

bool Options::Has(std::string_view name) {
    return !StoredValue(name).is_null();
}

bool Options::GetBool(std::string_view name, bool defaultValue) {
    const nlohmann::json value = StoredValue(name);
    return value.is_boolean() ? value.get<bool>() : defaultValue;
}

float Options::GetFloat(std::string_view name, float defaultValue) {
    const nlohmann::json value = StoredValue(name);
    return value.is_number() ? value.get<float>() : defaultValue;
}

float Options::GetFloat(std::string_view name, float defaultValue, float minValue, float maxValue) {
    // The default is clamped as well: 100 with a range of 60 to 90 gives 90. minValue must not
    // exceed maxValue, or std::clamp is undefined.
    return std::clamp(GetFloat(name, defaultValue), minValue, maxValue);
}

int Options::GetInt(std::string_view name, int defaultValue) {
    const nlohmann::json value = StoredValue(name);
    // Stricter than GetFloat, which takes whole numbers too: a stored 2.0 is not an integer and
    // gives the default.
    return value.is_number_integer() ? value.get<int>() : defaultValue;
}

std::string Options::GetString(std::string_view name, std::string_view defaultValue) {
    const nlohmann::json value = StoredValue(name);
    return value.is_string() ? value.get<std::string>() : std::string(defaultValue);
}

void Options::SetBool(std::string_view name, bool value) {
    Store(name, value);
}

void Options::SetFloat(std::string_view name, float value) {
    // JSON has no NaN or infinity: dump() writes them as null, so they read back as the default.
    Store(name, value);
}

void Options::SetInt(std::string_view name, int value) {
    Store(name, value);
}

void Options::SetString(std::string_view name, std::string_view value) {
    Store(name, std::string(value));
}

} // namespace Settings
