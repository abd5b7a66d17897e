#pragma once

namespace Infrastructure::Data {

/// The player's settings. The field names are the keys of the stored form.
class SettingsProgress {
public:
    /// Look sensitivity, also the player's turning speed.
    float Sencitivity = 2.0f;
    /// Levels of the mixer's "Music" and "Sounds", in the mixer's units.
    float MusicVolume = 0.0f;
    float SoundsVolume = 0.0f;
    /// Index into the available locales.
    int LocaleIndex = 0;
    int QualityLevel = 1;

    /// LocaleIndex starts at the selected locale (0 when none is selected).
    SettingsProgress();

    /// The stored fields in their stored order: the one list that both writing and reading the record walk.
    template <typename Self, typename Visitor> static void VisitFields(Self& self, Visitor& visit) {
        visit("Sencitivity", self.Sencitivity);
        visit("MusicVolume", self.MusicVolume);
        visit("SoundsVolume", self.SoundsVolume);
        visit("LocaleIndex", self.LocaleIndex);
        visit("QualityLevel", self.QualityLevel);
    }
};

} // namespace Infrastructure::Data
