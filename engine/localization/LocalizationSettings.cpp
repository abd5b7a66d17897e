#include "localization/LocalizationSettings.h"

namespace Engine {

namespace {
std::vector<Locale>& Locales() {
    static std::vector<Locale> locales{{"en"}, {"ru"}};
    return locales;
}
std::size_t& SelectedIndex() {
    static std::size_t index = 0;
    return index;
}
} // namespace

const std::vector<Locale>& LocalizationSettings::AvailableLocales() { return Locales(); }

const Locale* LocalizationSettings::SelectedLocale() {
    return SelectedIndex() < Locales().size() ? &Locales()[SelectedIndex()] : nullptr;
}

void LocalizationSettings::SetSelectedLocale(const Locale& locale) {
    for (std::size_t i = 0; i < Locales().size(); ++i)
        if (Locales()[i] == locale)
            SelectedIndex() = i;
}

} // namespace Engine
