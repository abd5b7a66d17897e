#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// How navigation meshes are built and agents placed, from assets/project/navigation.json. Lengths in metres,
/// angles in degrees. Every agent walks one mesh, built for the one agent size given here.
struct NavigationSettings {
    static constexpr const char* FILE = "project/navigation.json";

    /// The agent's radius: the mesh keeps this far from walls.
    float agentRadius = 0.35f;
    /// Clearance the agent needs above the floor.
    float agentHeight = 2.0f;
    /// Highest step the agent walks up.
    float agentMaxClimb = 0.3f;
    /// Steepest slope that counts as floor.
    float agentMaxSlope = 45.0f;
    /// Voxel size across and up: smaller follows walls closer and builds slower.
    float cellSize = 0.15f;
    float cellHeight = 0.05f;
    /// Names of the layers whose static colliders make the mesh (floors and obstacles alike). Colliders on other
    /// layers (doors, pick-ups, the player) neither carry nor cut it.
    std::vector<std::string> layers{"Default", "Ground"};
    /// Most agents one world runs at a time.
    int maxAgents = 64;

    /// The layers as a mask, names looked up in the project's layer list; an unknown name is a logged error.
    std::uint32_t LayerMask() const;

    /// Reads the settings file at `path` (its messages name `name`). A missing file gives the defaults quietly;
    /// a broken file or value is a logged error naming the file and place, and that value keeps its default.
    static NavigationSettings Load(const std::string& path, const std::string& name);
    /// The project's own file (FILE under the asset folder).
    static NavigationSettings LoadProject();
};

} // namespace Engine
