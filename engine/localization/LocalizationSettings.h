#pragma once

#include <string>
#include <vector>

namespace Engine {

/// One language the game can show, by its code ("en", "ru").
struct Locale {
    std::string Identifier;
    bool operator==(const Locale&) const = default;
};

/// The process-wide language choice: the available locales and the selected one.
class LocalizationSettings {
public:
    static const std::vector<Locale>& AvailableLocales();
    /// Never null once locales exist; the first available locale until one is chosen.
    static const Locale* SelectedLocale();
    static void SetSelectedLocale(const Locale& locale);
};

} // namespace Engine
