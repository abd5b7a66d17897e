#include "data/ProjectSettings.h"

#include "core/Debug.h"
#include "data/AssetDatabase.h"
#include "data/JsonDocument.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {

int ProjectSettings::NameToLayer(std::string_view name) {
    EnsureLoaded();
    if (name.empty())
        return -1;
    auto found = std::find(s_layers.begin(), s_layers.end(), name);
    return found == s_layers.end() ? -1 : static_cast<int>(found - s_layers.begin());
}

std::string ProjectSettings::LayerToName(int layer) {
    EnsureLoaded();
    return layer >= 0 && layer < static_cast<int>(s_layers.size()) ? s_layers[static_cast<std::size_t>(layer)] : "";
}

bool ProjectSettings::IsTagDefined(std::string_view tag) {
    EnsureLoaded();
    return !s_hasTags || std::find(s_tags.begin(), s_tags.end(), tag) != s_tags.end();
}

const std::vector<std::string>& ProjectSettings::SceneList() {
    EnsureLoaded();
    return s_scenes;
}

void ProjectSettings::Reload() {
    s_loaded = false;
    s_hasTags = false;
    s_layers.clear();
    s_tags.clear();
    s_scenes.clear();
}

void ProjectSettings::EnsureLoaded() {
    if (s_loaded)
        return;
    s_loaded = true;
    bool found = false;
    s_layers = ReadNames("project/layers.json", "layers", found);
    if (s_layers.size() > static_cast<std::size_t>(LAYER_COUNT)) {
        Debug::LogError(
            fmt::format("project/layers.json names {} layers; only {} exist", s_layers.size(), LAYER_COUNT));
        s_layers.resize(LAYER_COUNT);
    }
    s_tags = ReadNames("project/tags.json", "tags", s_hasTags);
    s_scenes = ReadNames("project/scenes.json", "scenes", found);
}

std::vector<std::string> ProjectSettings::ReadNames(const char* file, const char* key, bool& found) {
    std::vector<std::string> names;
    const std::filesystem::path path = AssetDatabase::FullPath(file);
    std::error_code ignored;
    found = std::filesystem::exists(path, ignored);
    if (!found)
        return names;
    std::string error;
    auto document = JsonDocument::Load(path, file, error);
    if (!document) {
        Debug::LogError(error);
        return names;
    }
    const DataValue list = document->Root().Member(key);
    if (!list.isArray()) {
        Debug::LogError(fmt::format("{}: expected {{\"{}\": [\"...\", ...]}}", file, key));
        return names;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].isString())
            Debug::LogError(
                fmt::format("{} at {}: expected a name, found {}", file, list[i].Location(), list[i].Describe()));
        names.push_back(list[i].AsString());
    }
    return names;
}

} // namespace Engine
