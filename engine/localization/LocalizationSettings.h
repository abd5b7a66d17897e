#pragma once

#include "core/Event.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One language the game can show, by its code ("en", "ru").
struct Locale {
    std::string Identifier;
    bool operator==(const Locale&) const = default;
};

/// The process-wide language choice: the available locales and the selected one. Every localised text follows
/// the selection through SelectedLocaleChanged.
class LocalizationSettings {
public:
    static const std::vector<Locale>& AvailableLocales();
    /// Never null once locales exist; the first available locale until one is chosen.
    static const Locale* SelectedLocale();
    /// Selects an available locale and raises SelectedLocaleChanged when that changes the selection. A locale that
    /// is not available is refused with a warning.
    static void SetSelectedLocale(const Locale& locale);
    /// The available locale with this code, or null.
    static const Locale* GetLocale(std::string_view identifier);
    /// Selects the language of the user's environment (LC_ALL, LC_MESSAGES, LANG: "ru_RU.UTF-8" gives "ru")
    /// when it is available. False, leaving the selection, when it is not or none is set.
    static bool SelectSystemLocale();

    /// Raised after the selected locale has changed, with the new one.
    static inline Event<const Locale&> SelectedLocaleChanged;
};

} // namespace Engine
