#pragma once

#include <string>
#include <vector>

namespace Engine {

class NavMeshGeometry;
struct NavigationSettings;

/// Builds a Detour navigation mesh with Recast from level triangles: voxelise, keep the floor the agent fits on,
/// shrink it by the agent's radius, cut it into convex polygons. One tile covers the whole level.
class NavMeshBuilder {
public:
    /// The tile's bytes as dtNavMesh::init takes them; empty, with `error` set, when the level yields no floor or
    /// a step fails.
    static std::vector<unsigned char> Build(const NavMeshGeometry& geometry, const NavigationSettings& settings,
                                            std::string& error);

    /// Polygon flag of walkable polygons (the only kind built).
    static constexpr unsigned short WALKABLE_FLAG = 1;
};

} // namespace Engine
