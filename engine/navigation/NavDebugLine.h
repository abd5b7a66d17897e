#pragma once

#include <glm/glm.hpp>

namespace Engine {

/// One line of the navigation debug drawing, world space, metres. The drawing lifts mesh lines a little above
/// the floor they outline, so they are not hidden in it.
struct NavDebugLine {
    enum class Kind {
        /// An edge between two polygons of the mesh.
        MeshEdge,
        /// An outer edge of the mesh: a wall, a drop, the end of the floor.
        MeshBoundary,
        /// A leg of an agent's path, from the agent corner by corner to its destination.
        AgentPath,
    };

    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    Kind kind = Kind::MeshEdge;
};

} // namespace Engine
