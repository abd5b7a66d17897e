#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// The one rule by which an asset is localised as a whole: a file with the locale code before its extension, beside
/// the plain one ("dialogues/greeting.ru.json" beside "dialogues/greeting.json", "audio/voice/door_locked.ru.ogg"
/// beside "audio/voice/door_locked.ogg"), replaces it while that locale is selected. Texts shown verbatim (dialogue
/// subtitles) and spoken clips are translated this way. The caller names the locale, since the data layer does not
/// know the language choice.
class LocaleVariant {
public:
    /// The path of the variant for `locale` when that file exists under the asset folder, else `assetPath` as given.
    /// Record paths ("data/items.json#3"), paths without an extension and an empty locale are returned unchanged.
    static std::string Of(const std::string& assetPath, std::string_view locale);
    /// The variant's path whether or not it exists ("" when `assetPath` cannot have one).
    static std::string NameFor(const std::string& assetPath, std::string_view locale);
};

} // namespace Engine
