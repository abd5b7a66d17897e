/*
 * Picks the starting LocaleIndex by searching the available locales for one equal to the selected
 * locale.
 */
#include "Infrastructure/Data/SettingsProgress.h"

#include "localization/LocalizationSettings.h"

namespace Infrastructure::Data {

SettingsProgress::SettingsProgress() {
    const auto& locales = Engine::LocalizationSettings::AvailableLocales();
    const Engine::Locale* selected = Engine::LocalizationSettings::SelectedLocale();
    if (selected == nullptr)
        return;
    // The first match wins; without a match LocaleIndex keeps its default 0.
    for (std::size_t i = 0; i < locales.size(); ++i) {
        if (locales[i] == *selected) {
            LocaleIndex = static_cast<int>(i);
            return;
        }
    }
}

} // namespace Infrastructure::Data
