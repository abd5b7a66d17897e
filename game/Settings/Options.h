#pragma once

#include <string>
#include <string_view>

namespace Settings {

/// Preferences that the save record has no field for, kept as one JSON object under the preference key "Options"
/// and never inside "Progress". Reading is tolerant: a missing key, a value of another kind or a text that is not
/// JSON gives the default; writing keeps every other key as it was, including keys this build does not know.
class Options {
public:
    static constexpr const char* KEY = "Options";
    /// Whether spoken lines show subtitles.
    static constexpr const char* SUBTITLES = "Subtitles";

    static bool GetBool(std::string_view name, bool defaultValue);
    static float GetFloat(std::string_view name, float defaultValue);
    static int GetInt(std::string_view name, int defaultValue);
    static std::string GetString(std::string_view name, std::string_view defaultValue);
    /// Each setter stores the value and flushes the preference store.
    static void SetBool(std::string_view name, bool value);
    static void SetFloat(std::string_view name, float value);
    static void SetInt(std::string_view name, int value);
    static void SetString(std::string_view name, std::string_view value);
};

} // namespace Settings
