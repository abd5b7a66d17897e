/*
 * Answers questions about layers, tags and scenes from three JSON files, which are read together
 * at the first question. Each query calls EnsureLoaded before it touches a list, and Reload clears
 * the lists and the flag so that the next query reads again. A layer's number is its position in
 * the layers list.
 */
#include "data/ProjectData.h"

#include "core/Debug.h"
#include "data/JsonDocument.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {

int ProjectData::NameToLayer(std::string_view name) {
    EnsureLoaded();
    // Unnamed layers are stored as empty texts, so an empty name would otherwise match the first
    // of them.
    if (name.empty())
        return -1;
    auto found = std::find(_layers.begin(), _layers.end(), name);
    return found == _layers.end() ? -1 : static_cast<int>(found - _layers.begin());
}

std::string ProjectData::LayerToName(int layer) {
    EnsureLoaded();
    return layer >= 0 && layer < static_cast<int>(_layers.size()) ? _layers[static_cast<std::size_t>(layer)] : "";
}

bool ProjectData::IsTagDefined(std::string_view tag) {
    EnsureLoaded();
    // _hasTags tells whether the tags file exists, not whether it could be read: without the file
    // every tag passes, with an empty list none does.
    return !_hasTags || std::find(_tags.begin(), _tags.end(), tag) != _tags.end();
}

// The reference is to the member itself, so a later Reload empties the list the caller is holding.
const std::vector<std::string>& ProjectData::SceneList() {
    EnsureLoaded();
    return _scenes;
}

void ProjectData::Reload() {
    _loaded = false;
    _hasTags = false;
    _layers.clear();
    _tags.clear();
    _scenes.clear();
}

void ProjectData::EnsureLoaded() {
    if (_loaded)
        return;
    // Set before reading, so a broken file logs its errors once and not at every question.
    _loaded = true;
    bool found = false;
    _layers = ReadNames("project/layers.json", "layers", found);
    if (_layers.size() > static_cast<std::size_t>(LAYER_COUNT)) {
        Debug::LogError(fmt::format("project/layers.json names {} layers; only {} exist", _layers.size(), LAYER_COUNT));
        _layers.resize(LAYER_COUNT);
    }
    _tags = ReadNames("project/tags.json", "tags", _hasTags);
    _scenes = ReadNames("project/scenes.json", "scenes", found);
}

std::vector<std::string> ProjectData::ReadNames(const char* file, const char* key, bool& found) const {
    std::vector<std::string> names;
    const std::filesystem::path path = _root / file;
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
        // A wrong entry still takes its place, so later layers keep their numbers: in ["A", 5,
        // "C"] the name C stays layer 2.
        names.push_back(list[i].AsString());
    }
    return names;
}

} // namespace Engine
