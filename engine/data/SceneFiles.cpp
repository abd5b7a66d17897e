/*
 * Builds scenes from JSON files: the scene's name is checked, made into a path under the scenes
 * folder, and the parsed file is read into root objects that are handed to the scene. Install
 * hooks this into a world as its scene builder.
 */
#include "data/SceneFiles.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/JsonDocument.h"
#include "data/ObjectReader.h"
#include "data/ProjectSettings.h"

#include <fmt/format.h>

namespace Engine {

void SceneFiles::Install(World& world) {
    world.SetSceneBuilder([](Scene& scene) { return Build(scene); });
    // The list is that of the current world, whichever world is passed in, so `world` should
    // already be current and have its asset store.
    world.SetSceneList(ProjectSettings::SceneList());
}

bool SceneFiles::Build(Scene& scene) {
    // Scene names also come from the save record, so they must not reach outside the scenes folder.
    if (!IsSceneName(scene.name())) {
        Debug::LogError(
            fmt::format("'{}' is not a scene name (a file name under {}, without folders)", scene.name(), FOLDER));
        return false;
    }
    const std::string path = std::string(FOLDER) + scene.name() + ".json";
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(AssetDatabase::FullPath(path), ignored)) {
        Debug::LogError(fmt::format("Scene '{}' has no file {}", scene.name(), path));
        return false;
    }
    std::string error;
    auto document = JsonDocument::Load(AssetDatabase::FullPath(path), path, error);
    if (!document) {
        Debug::LogError(error);
        return false;
    }
    return Build(scene, *document);
}

bool SceneFiles::Build(Scene& scene, const JsonDocument& document) {
    ObjectReader::TemplateChain chain;
    ObjectReader reader(document, chain);
    // Roots are gathered here first, so an error halfway through destroys them with this list and
    // leaves the scene without half its objects.
    std::vector<std::unique_ptr<GameObject>> roots;
    if (!reader.ReadScene(roots))
        return false;
    for (auto& root : roots)
        scene.AddRootObject(std::move(root));
    return true;
}

bool SceneFiles::IsSceneName(std::string_view name) {
    // Both slashes are refused on every platform, and a NUL because it would end the path early in
    // C calls. Only whole names of dots are barred: "a..b" passes, "../a" does not.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

} // namespace Engine
