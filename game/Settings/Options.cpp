#include "Settings/Options.h"

#include "core/Debug.h"
#include "data/PlayerPrefs.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace Settings {

namespace {

/// The stored object; an empty one when nothing (readable) is stored.
nlohmann::json ReadStored() {
    const std::string text = Engine::PlayerPrefs::GetString(Options::KEY);
    if (text.empty())
        return nlohmann::json::object();
    nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (stored.is_object())
        return stored;
    Engine::Debug::LogWarning(
        fmt::format("The preference '{}' is not a JSON object; its settings are reset.", Options::KEY));
    return nlohmann::json::object();
}

/// The stored value named `name`, or null when there is none.
nlohmann::json StoredValue(std::string_view name) {
    const nlohmann::json stored = ReadStored();
    const auto found = stored.find(std::string(name));
    return found == stored.end() ? nlohmann::json() : *found;
}

void Store(std::string_view name, nlohmann::json value) {
    nlohmann::json stored = ReadStored();
    stored[std::string(name)] = std::move(value);
    Engine::PlayerPrefs::SetString(Options::KEY, stored.dump());
    // Before the store has its folder (tests, tools) there is nowhere to write yet.
    if (!Engine::PlayerPrefs::FilePath().empty())
        Engine::PlayerPrefs::Save();
}

} // namespace

bool Options::GetBool(std::string_view name, bool defaultValue) {
    const nlohmann::json value = StoredValue(name);
    return value.is_boolean() ? value.get<bool>() : defaultValue;
}

float Options::GetFloat(std::string_view name, float defaultValue) {
    const nlohmann::json value = StoredValue(name);
    return value.is_number() ? value.get<float>() : defaultValue;
}

int Options::GetInt(std::string_view name, int defaultValue) {
    const nlohmann::json value = StoredValue(name);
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
    Store(name, value);
}

void Options::SetInt(std::string_view name, int value) {
    Store(name, value);
}

void Options::SetString(std::string_view name, std::string_view value) {
    Store(name, std::string(value));
}

} // namespace Settings
