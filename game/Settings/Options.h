#pragma once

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
    /// Stores the value and flushes the preference store.
    static void SetBool(std::string_view name, bool value);
};

} // namespace Settings
