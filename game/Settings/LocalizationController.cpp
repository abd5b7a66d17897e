/*
 * Reads language buttons from data and ties them to the available locales by position.
 * LoadProgress and the registered SelectLocale share one path: the buttons are refreshed, the
 * index is checked, then the locale is set. SaveProgress goes the other way and works the index
 * out from the selected locale, so the controller keeps no index of its own.
 */
#include "Settings/LocalizationController.h"

#include "core/Debug.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "localization/LocalizationSettings.h"

#include <fmt/format.h>

namespace Engine {
// The language buttons are written in data as {"LocaleButton": "#id/Button", "LocaleIndex": 1}.
bool ReadValue(const DataValue& value, LoadContext& context, Settings::LocalizationButton& out) {
    if (!value.isObject()) {
        context.Error(value, "expected {\"LocaleButton\": \"#id/Button\", \"LocaleIndex\": n}");
        return false;
    }
    // The button is read first; if that fails, the index is not read and the whole entry counts as
    // failed.
    return ReadValue(value.Member("LocaleButton"), context, out.LocaleButton) &&
           ReadValue(value.Member("LocaleIndex"), context, out.LocaleIndex);
}
} // namespace Engine

namespace Settings {

void LocalizationController::SelectLocale(int localeIndex) {
    for (LocalizationButton& entry : LocalizationButtons)
        if (entry.LocaleButton)
            entry.LocaleButton->SetInteractable(entry.LocaleIndex != localeIndex);
    const auto& locales = Engine::LocalizationSettings::AvailableLocales();
    // Comparing as int keeps a negative index negative, and the unsigned cast below comes only
    // after this test. With 3 locales, 0 to 2 pass.
    if (localeIndex < 0 || localeIndex >= static_cast<int>(locales.size())) {
        // A stored position from a build with more languages: keep the language in use.
        Engine::Debug::LogError(fmt::format("There is no language at position {}.", localeIndex));
        return;
    }
    Engine::LocalizationSettings::SetSelectedLocale(locales[static_cast<std::size_t>(localeIndex)]);
}

void LocalizationController::LoadProgress(Infrastructure::Data::PlayerProgress& progress) {
    SelectLocale(progress.SettingsProgress.LocaleIndex);
}

void LocalizationController::SaveProgress(Infrastructure::Data::PlayerProgress& progress) {
    const auto& locales = Engine::LocalizationSettings::AvailableLocales();
    const Engine::Locale* selected = Engine::LocalizationSettings::SelectedLocale();
    // The first locale equal to the selected one gives the index; with none selected or no match,
    // the record keeps the index it had.
    for (std::size_t i = 0; i < locales.size(); ++i) {
        if (selected && locales[i] == *selected) {
            progress.SettingsProgress.LocaleIndex = static_cast<int>(i);
            return;
        }
    }
}

void LocalizationController::Describe(Engine::TypeBuilder<LocalizationController>& type) {
    type.Field("LocalizationButtons", &LocalizationController::LocalizationButtons)
        .Method("SelectLocale", &LocalizationController::SelectLocale);
}

} // namespace Settings
