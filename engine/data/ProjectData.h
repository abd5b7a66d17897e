#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The project's named things as one asset folder defines them, read on first question from its project/ files:
/// layers.json {"layers": [32 names]}, tags.json {"tags": [...]}, scenes.json {"scenes": [...]}. A missing or broken
/// file is a logged error and leaves its list empty. Held by the AssetStore of that folder (ProjectSettings reads
/// the running world's).
class ProjectData {
public:
    static constexpr int LAYER_COUNT = 32;

    /// `root` is the asset folder; it must outlive this object (the store's own path does).
    explicit ProjectData(const std::filesystem::path& root) : _root(root) {}

    int NameToLayer(std::string_view name);
    std::string LayerToName(int layer);
    bool IsTagDefined(std::string_view tag);
    const std::vector<std::string>& SceneList();
    /// Forgets what was read; the next question reads the files again.
    void Reload();

private:
    void EnsureLoaded();
    std::vector<std::string> ReadNames(const char* file, const char* key, bool& found) const;

    const std::filesystem::path& _root;
    bool _loaded = false;
    bool _hasTags = false;
    std::vector<std::string> _layers;
    std::vector<std::string> _tags;
    std::vector<std::string> _scenes;
};

} // namespace Engine
