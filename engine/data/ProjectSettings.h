#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The project's named things, from the asset folder's project/ files, read on first use:
/// layers.json {"layers": [32 names]}, tags.json {"tags": [...]}, scenes.json {"scenes": [...]}.
/// A missing or broken file is a logged error and leaves its list empty.
class ProjectSettings {
public:
    static constexpr int LAYER_COUNT = 32;

    /// The layer with that name, or -1. An empty name is no layer.
    static int NameToLayer(std::string_view name);
    /// The layer's name ("" for an unnamed or out-of-range layer).
    static std::string LayerToName(int layer);
    /// Whether the tag is listed in tags.json; every tag is accepted when the project has no tags file.
    static bool IsTagDefined(std::string_view tag);
    /// The scenes of the build, in order.
    static const std::vector<std::string>& SceneList();

    /// Forgets what was read; the next question reads the files again (after the asset folder changed).
    static void Reload();

private:
    static void EnsureLoaded();
    static std::vector<std::string> ReadNames(const char* file, const char* key, bool& found);

    static inline bool s_loaded = false;
    static inline bool s_hasTags = false;
    static inline std::vector<std::string> s_layers;
    static inline std::vector<std::string> s_tags;
    static inline std::vector<std::string> s_scenes;
};

} // namespace Engine
