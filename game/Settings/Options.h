#pragma once

#include <string>
#include <string_view>

namespace Settings {

/// Preferences that the save record has no field for, kept as one JSON object under the preference key "Options"
/// and never inside "Progress". Reading is tolerant: a missing key or a value of another kind gives the default;
/// writing keeps every other key as it was, including keys this build does not know. A stored text that is not a
/// JSON object is the player's all the same: it is kept aside under "Options.unreadable-<seconds>", logged, and the
/// defaults apply until the next change is stored.
class Options {
public:
    static constexpr const char* KEY = "Options";
    static constexpr const char* UNREADABLE_PREFIX = "Options.unreadable-";

    /// Whether spoken lines show subtitles.
    static constexpr const char* SUBTITLES = "Subtitles";
    /// "windowed" or "borderless" (a borderless window over the whole desktop).
    static constexpr const char* WINDOW_MODE = "WindowMode";
    static constexpr const char* VERTICAL_SYNC = "VerticalSync";
    /// Vertical field of view of the player's camera, degrees.
    static constexpr const char* FIELD_OF_VIEW = "FieldOfView";
    /// Gain on the scene's base light: 1 is the light as the level was made.
    static constexpr const char* BRIGHTNESS = "Brightness";
    /// The view's shake at rest and while moving; off leaves the camera still.
    static constexpr const char* CAMERA_SHAKE = "CameraShake";
    /// The part of the shake that grows with the player's speed.
    static constexpr const char* HEAD_BOB = "HeadBob";
    /// 0 small, 1 medium, 2 large.
    static constexpr const char* SUBTITLE_SIZE = "SubtitleSize";
    /// Opacity of the band behind each subtitle row, 0..1.
    static constexpr const char* SUBTITLE_BACKGROUND = "SubtitleBackground";
    /// Decibels, -80..0, on the mixer's master group.
    static constexpr const char* MASTER_VOLUME = "MasterVolume";
    /// Decibels, -80..0, on spoken messages and lines.
    static constexpr const char* VOICE_VOLUME = "VoiceVolume";
    static constexpr const char* MONO_AUDIO = "MonoAudio";
    /// Hides the HUD markers and the inventory bar.
    static constexpr const char* HIDE_INTERFACE = "HideInterface";

    static constexpr const char* WINDOWED = "windowed";
    static constexpr const char* BORDERLESS = "borderless";

    /// Whether the player has stored a value under `name` (of any kind).
    static bool Has(std::string_view name);
    static bool GetBool(std::string_view name, bool defaultValue);
    static float GetFloat(std::string_view name, float defaultValue);
    /// A stored number outside `minValue`..`maxValue` is brought inside.
    static float GetFloat(std::string_view name, float defaultValue, float minValue, float maxValue);
    static int GetInt(std::string_view name, int defaultValue);
    static std::string GetString(std::string_view name, std::string_view defaultValue);
    /// Each setter stores the value and flushes the preference store.
    static void SetBool(std::string_view name, bool value);
    static void SetFloat(std::string_view name, float value);
    static void SetInt(std::string_view name, int value);
    static void SetString(std::string_view name, std::string_view value);
};

} // namespace Settings
