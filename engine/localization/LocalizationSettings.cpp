/*
 * Holds the available locales and the index of the selected one, and announces changes of the
 * selection. Both live in function-local statics, so they are ready whenever they are first used,
 * even during static initialisation. SelectSystemLocale goes through SetSelectedLocale, so it
 * notifies listeners in the same way.
 */
#include "localization/LocalizationSettings.h"

#include "core/Debug.h"

#include <fmt/format.h>

#include <cstdlib>

namespace Engine {

namespace {
std::vector<Locale>& Locales() {
    // The selected index starts at 0, which makes the first entry the default language.
    static std::vector<Locale> locales{{"en"}, {"ru"}};
    return locales;
}
std::size_t& SelectedIndex() {
    static std::size_t index = 0;
    return index;
}

// "ru_RU.UTF-8", "ru@latin" and "ru" all name the language "ru".
std::string_view LanguageOf(std::string_view environmentLocale) {
    // With no separator found the length is npos, and substr returns the whole name.
    return environmentLocale.substr(0, environmentLocale.find_first_of("_.@"));
}
} // namespace

const std::vector<Locale>& LocalizationSettings::AvailableLocales() {
    return Locales();
}

const Locale* LocalizationSettings::SelectedLocale() {
    return SelectedIndex() < Locales().size() ? &Locales()[SelectedIndex()] : nullptr;
}

void LocalizationSettings::SetSelectedLocale(const Locale& locale) {
    for (std::size_t i = 0; i < Locales().size(); ++i) {
        if (Locales()[i] != locale)
            continue;
        if (SelectedIndex() == i)
            return;
        // Stored before the event is raised, because listeners read the selection back through
        // SelectedLocale().
        SelectedIndex() = i;
        SelectedLocaleChanged.Invoke(Locales()[i]);
        return;
    }
    Debug::LogWarning(fmt::format("The locale '{}' is not available; the language stays '{}'.", locale.Identifier,
                                  SelectedLocale() ? SelectedLocale()->Identifier : std::string()));
}

const Locale* LocalizationSettings::GetLocale(std::string_view identifier) {
    for (const Locale& locale : Locales())
        if (locale.Identifier == identifier)
            return &locale;
    return nullptr;
}

bool LocalizationSettings::SelectSystemLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset.
        if (!value || !*value)
            continue;
        // The first variable that is set decides, as it does for every other program.
        const Locale* locale = GetLocale(LanguageOf(value));
        // There is no fallback to the next variable: LC_ALL=de_DE with LANG=ru_RU returns false.
        if (!locale)
            return false;
        SetSelectedLocale(*locale);
        return true;
    }
    return false;
}

} // namespace Engine
