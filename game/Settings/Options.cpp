#include "Settings/Options.h"

#include "core/Debug.h"
#include "data/PlayerPrefs.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <string>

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

} // namespace

bool Options::GetBool(std::string_view name, bool defaultValue) {
    const nlohmann::json stored = ReadStored();
    const auto found = stored.find(std::string(name));
    return found != stored.end() && found->is_boolean() ? found->get<bool>() : defaultValue;
}

void Options::SetBool(std::string_view name, bool value) {
    nlohmann::json stored = ReadStored();
    stored[std::string(name)] = value;
    Engine::PlayerPrefs::SetString(KEY, stored.dump());
    // Before the store has its folder (tests, tools) there is nowhere to write yet.
    if (!Engine::PlayerPrefs::FilePath().empty())
        Engine::PlayerPrefs::Save();
}

} // namespace Settings
