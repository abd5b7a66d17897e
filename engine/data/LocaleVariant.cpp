/*
 * Puts a locale code before an asset path's extension and picks that file when it exists, else the
 * plain path.
 */
#include "data/LocaleVariant.h"

#include "data/AssetDatabase.h"

#include <filesystem>
#include <system_error>

namespace Engine {

std::string LocaleVariant::NameFor(const std::string& assetPath, std::string_view locale) {
    if (locale.empty() || assetPath.find('#') != std::string::npos)
        return {};
    const std::size_t slash = assetPath.find_last_of('/');
    const std::size_t dot = assetPath.find_last_of('.');
    // "audio/.hidden" and "audio/door" have no extension to put the locale before.
    if (dot == std::string::npos || (slash != std::string::npos && dot <= slash + 1) || dot == 0)
        return {};
    // For "audio/door.ogg" and "ru" the dot is at 10, so the pieces are "audio/door", ".", "ru"
    // and ".ogg".
    std::string variant = assetPath.substr(0, dot);
    variant += '.';
    variant += locale;
    variant += assetPath.substr(dot);
    return variant;
}

std::string LocaleVariant::Of(const std::string& assetPath, std::string_view locale) {
    const std::string variant = NameFor(assetPath, locale);
    if (variant.empty())
        return assetPath;
    // Passing an error code keeps the check from throwing; a failed lookup counts as no variant.
    std::error_code missing;
    return std::filesystem::is_regular_file(AssetDatabase::FullPath(variant), missing) ? variant : assetPath;
}

} // namespace Engine
