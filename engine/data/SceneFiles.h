#pragma once

#include <string_view>

namespace Engine {

class JsonDocument;
class Scene;
class World;

/// Scenes from files: the scene "Room_1" is assets/scenes/Room_1.json, {"objects": [...]}.
class SceneFiles {
public:
    /// Gives the world its scene builder (this class) and the build's scene list (project/scenes.json).
    static void Install(World& world);

    /// Builds the scene named scene.name() into `scene`, which the world has not loaded yet. False, having
    /// logged why, when the file is missing or has any error; the scene then holds nothing of it.
    static bool Build(Scene& scene);
    /// The same from a parsed scene file.
    static bool Build(Scene& scene, const JsonDocument& document);

    /// A scene name is a file name: no folders, no "..".
    static bool IsSceneName(std::string_view name);

    static constexpr const char* FOLDER = "scenes/";
};

} // namespace Engine
