/*
 * Passes static questions about the project to the ProjectData held by the current world's
 * AssetStore, which is looked up on every call. Where there is none, the lookup logs the error and
 * each method answers as an empty project would.
 */
#include "data/ProjectSettings.h"

#include "core/Debug.h"
#include "core/World.h"
#include "data/AssetStore.h"

#include <fmt/format.h>

namespace Engine {

namespace {

ProjectData* Project(const char* question) {
    AssetStore* store = World::HasCurrent() ? World::Current().Find<AssetStore>() : nullptr;
    if (!store)
        Debug::LogError(fmt::format("ProjectSettings::{}: no asset folder, as no world runs or it runs without an "
                                    "asset store; install an AssetStore when the world is made.",
                                    question));
    return store ? &store->project() : nullptr;
}

} // namespace

int ProjectSettings::NameToLayer(std::string_view name) {
    ProjectData* project = Project("NameToLayer");
    return project ? project->NameToLayer(name) : -1;
}

std::string ProjectSettings::LayerToName(int layer) {
    ProjectData* project = Project("LayerToName");
    return project ? project->LayerToName(layer) : std::string();
}

bool ProjectSettings::IsTagDefined(std::string_view tag) {
    ProjectData* project = Project("IsTagDefined");
    // With no project every tag is accepted, the same answer ProjectData gives when there is no
    // tags file.
    return !project || project->IsTagDefined(tag);
}

const std::vector<std::string>& ProjectSettings::SceneList() {
    // Static because a reference to it is returned; a plain local would be gone by the time the
    // caller reads it.
    static const std::vector<std::string> none; // read-only: the answer without a project
    ProjectData* project = Project("SceneList");
    return project ? project->SceneList() : none;
}

void ProjectSettings::Reload() {
    if (ProjectData* project = Project("Reload"))
        project->Reload();
}

} // namespace Engine
