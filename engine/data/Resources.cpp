/*
 * Finds a template by its resource path through the asset database.
 */
#include "data/Resources.h"

#include "core/Debug.h"
#include "data/AssetDatabase.h"
#include "data/Template.h"

#include <fmt/format.h>

namespace Engine {

Template* Resources::Load(const std::string& path) {
    std::string error;
    Asset* asset = AssetDatabase::LoadAsset(FOLDER + path, typeid(Template), &IsInstance<Template>, error);
    if (!asset)
        Debug::LogError(fmt::format("Resources.Load(\"{}\"): {}", path, error));
    // The load asked for a Template, so the downcast holds; a null result stays null.
    return static_cast<Template*>(asset);
}

} // namespace Engine
