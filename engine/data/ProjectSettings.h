#pragma once

#include "data/ProjectData.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The project's named things (see ProjectData) of the running world's asset folder. Without a world or without
/// its asset store every question is a logged error answered as for an empty project.
class ProjectSettings {
public:
    static constexpr int LAYER_COUNT = ProjectData::LAYER_COUNT;

    /// The layer with that name, or -1. An empty name is no layer.
    static int NameToLayer(std::string_view name);
    /// The layer's name ("" for an unnamed or out-of-range layer).
    static std::string LayerToName(int layer);
    /// Whether the tag is listed in tags.json; every tag is accepted when the project has no tags file.
    static bool IsTagDefined(std::string_view tag);
    /// The scenes of the build, in order.
    static const std::vector<std::string>& SceneList();
    /// Forgets what was read; the next question reads the files again.
    static void Reload();
};

} // namespace Engine
