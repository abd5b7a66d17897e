/*
 * Turns level triangles into the bytes of one Detour tile. Build turns away empty geometry, then
 * creates a RecastBuild, whose constructor works out the grid; Run takes it through voxels,
 * compact floor, polygons and height detail, and TileData packs the last two results. Each stage
 * reads what earlier ones left in the members, so their order is fixed. The first stage to fail
 * names itself through Fail and the rest are skipped. TileData needs a Run that returned true.
 */
#include "navigation/NavMeshBuilder.h"

#include "navigation/NavMeshGeometry.h"
#include "navigation/NavigationSettings.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

namespace Engine {

namespace {

// Recast's usual tuning for a polygon mesh that follows walls closely without a flood of tiny polygons.
constexpr float EDGE_MAX_ERROR = 1.3f;
// In world units; Configure divides it by the cell size, so cells of 0.25 give a limit of 48
// cells.
constexpr float EDGE_MAX_LENGTH = 12.0f;
// Region areas count grid cells: isolated regions under 64 cells are dropped, and regions under
// 400 are merged into a neighbour where possible.
constexpr int MIN_REGION_AREA = 8 * 8;
constexpr int MERGE_REGION_AREA = 20 * 20;
constexpr int VERTS_PER_POLY = 6;
// Multiples of the cell size and, for the error below, of the cell height, so the height detail
// scales with the grid.
constexpr float DETAIL_SAMPLE_DISTANCE = 6.0f;
constexpr float DETAIL_SAMPLE_MAX_ERROR = 1.0f;

// Recast frees each structure with its own function; the overloads let one deleter pick the right
// one from the pointer's type.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T> using RecastPtr = std::unique_ptr<T, RecastDeleter>;

/// The build's intermediate results, each step filling the next.
class RecastBuild {
public:
    // Geometry and settings are held by reference and must outlive the build. The context is
    // created with logging and timers off, so a failure is reported through _failed alone.
    RecastBuild(const NavMeshGeometry& geometry, const NavigationSettings& settings)
        : _geometry(geometry), _settings(settings), _context(false) {
        Configure();
    }

    bool Run(std::string& error) {
        // The && chain stops at the first stage that returns false, so no stage runs on a missing
        // result.
        const bool built = Rasterise() && Compact() && Polygons() && Detail();
        if (!built)
            error = fmt::format("Recast could not {}", _failed);
        return built;
    }

    std::vector<unsigned char> TileData(std::string& error);

private:
    void Configure();
    // Returns false so that a stage can fail in one statement. The text is kept as a pointer,
    // hence string literals, and completes the sentence "Recast could not ...".
    bool Fail(const char* step) {
        _failed = step;
        return false;
    }
    bool Rasterise();
    bool Compact();
    bool Polygons();
    bool Detail();

    const NavMeshGeometry& _geometry;
    const NavigationSettings& _settings;
    rcContext _context;
    rcConfig _config{};
    RecastPtr<rcHeightfield> _solid;
    RecastPtr<rcCompactHeightfield> _compact;
    RecastPtr<rcContourSet> _contours;
    RecastPtr<rcPolyMesh> _mesh;
    RecastPtr<rcPolyMeshDetail> _detail;
    const char* _failed = "";
};

void RecastBuild::Configure() {
    const NavigationSettings& s = _settings;
    _config.cs = s.cellSize;
    _config.ch = s.cellHeight;
    _config.walkableSlopeAngle = s.agentMaxSlope;
    // Sizes become whole cells, rounded against the agent: height and radius up, climb down. With
    // cells 0.3 high and wide, a height of 2.0 gives 7 cells, a climb of 0.5 gives 1 and a radius
    // of 0.5 gives 2.
    _config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    _config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    _config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    _config.maxEdgeLen = static_cast<int>(EDGE_MAX_LENGTH / s.cellSize);
    _config.maxSimplificationError = EDGE_MAX_ERROR;
    _config.minRegionArea = MIN_REGION_AREA;
    _config.mergeRegionArea = MERGE_REGION_AREA;
    _config.maxVertsPerPoly = VERTS_PER_POLY;
    _config.detailSampleDist = DETAIL_SAMPLE_DISTANCE * s.cellSize;
    _config.detailSampleMaxError = DETAIL_SAMPLE_MAX_ERROR * s.cellHeight;
    // Reads the first vertex unconditionally, so the geometry must not be empty; Build has checked
    // that. The grid size below is derived from these bounds.
    rcCalcBounds(_geometry.vertices().data(), _geometry.vertexCount(), _config.bmin, _config.bmax);
    rcCalcGridSize(_config.bmin, _config.bmax, _config.cs, &_config.width, &_config.height);
}

bool RecastBuild::Rasterise() {
    _solid.reset(rcAllocHeightfield());
    if (!_solid || !rcCreateHeightfield(&_context, *_solid, _config.width, _config.height, _config.bmin, _config.bmax,
                                        _config.cs, _config.ch))
        return Fail("make its voxel grid");
    // A collider's surface counts as floor whichever way its triangles are wound (a mesh has no inside), so the
    // slope test looks at the normal's vertical part alone.
    const std::vector<float>& v = _geometry.vertices();
    const std::vector<int>& t = _geometry.triangles();
    // A unit normal's vertical part is the cosine of the slope. With a limit of 45 degrees the
    // threshold is about 0.71: a 30 degree ramp (0.87) is floor, a 60 degree one (0.5) is not.
    const float floorThreshold = std::cos(_settings.agentMaxSlope * std::numbers::pi_v<float> / 180.0f);
    // Triangles start as not walkable but are still voxelised, so walls and steep slopes block the
    // space they fill.
    std::vector<unsigned char> areas(static_cast<std::size_t>(_geometry.triangleCount()), RC_NULL_AREA);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const float* a = &v[3 * static_cast<std::size_t>(t[3 * i])];
        const float* b = &v[3 * static_cast<std::size_t>(t[3 * i + 1])];
        const float* c = &v[3 * static_cast<std::size_t>(t[3 * i + 2])];
        float e0[3], e1[3], normal[3];
        rcVsub(e0, b, a);
        rcVsub(e1, c, a);
        rcVcross(normal, e0, e1);
        const float length = std::sqrt(rcVdot(normal, normal));
        // A triangle without area has a zero normal; testing the length first avoids dividing by
        // zero and leaves it not walkable.
        if (length > 0.0f && std::abs(normal[1]) / length > floorThreshold)
            areas[i] = RC_WALKABLE_AREA;
    }
    if (!rcRasterizeTriangles(&_context, v.data(), _geometry.vertexCount(), t.data(), areas.data(),
                              _geometry.triangleCount(), *_solid, _config.walkableClimb))
        return Fail("voxelise the level");
    // The order matters: this filter gives floor back on obstacles low enough to step onto, and
    // the next two take floor away at ledges and under low ceilings, including floor just given
    // back.
    rcFilterLowHangingWalkableObstacles(&_context, _config.walkableClimb, *_solid);
    rcFilterLedgeSpans(&_context, _config.walkableHeight, _config.walkableClimb, *_solid);
    rcFilterWalkableLowHeightSpans(&_context, _config.walkableHeight, *_solid);
    return true;
}

bool RecastBuild::Compact() {
    _compact.reset(rcAllocCompactHeightfield());
    if (!_compact ||
        !rcBuildCompactHeightfield(&_context, _config.walkableHeight, _config.walkableClimb, *_solid, *_compact))
        return Fail("find the floor");
    // The compact form replaces the voxel grid from here on, so its memory is released before the
    // later stages allocate theirs.
    _solid.reset();
    // Shrinking by the radius comes before the regions are formed, so the final polygons show
    // where the agent's centre may go.
    if (!rcErodeWalkableArea(&_context, _config.walkableRadius, *_compact))
        return Fail("keep the floor clear of walls");
    // The regions grow from the distance field, so it must be built first. The border size is 0
    // because a single tile has no neighbours to meet.
    if (!rcBuildDistanceField(&_context, *_compact) ||
        !rcBuildRegions(&_context, *_compact, 0, _config.minRegionArea, _config.mergeRegionArea))
        return Fail("divide the floor into regions");
    return true;
}

// Contours are only a step towards the polygons. The compact floor is kept, since Detail samples
// its heights next.
bool RecastBuild::Polygons() {
    _contours.reset(rcAllocContourSet());
    if (!_contours ||
        !rcBuildContours(&_context, *_compact, _config.maxSimplificationError, _config.maxEdgeLen, *_contours))
        return Fail("trace the floor's outlines");
    _mesh.reset(rcAllocPolyMesh());
    if (!_mesh || !rcBuildPolyMesh(&_context, *_contours, _config.maxVertsPerPoly, *_mesh))
        return Fail("cut the floor into polygons");
    return true;
}

bool RecastBuild::Detail() {
    _detail.reset(rcAllocPolyMeshDetail());
    if (!_detail || !rcBuildPolyMeshDetail(&_context, *_mesh, *_compact, _config.detailSampleDist,
                                           _config.detailSampleMaxError, *_detail))
        return Fail("follow the floor's heights");
    return true;
}

std::vector<unsigned char> RecastBuild::TileData(std::string& error) {
    // A level without usable floor passes every Recast stage and ends with zero polygons, so it is
    // caught here and given its own message.
    if (_mesh->npolys == 0) {
        error = "the level has no floor an agent fits on";
        return {};
    }
    // Recast leaves the flags for the caller to fill. Detour's query filter selects polygons by
    // flag, so one left at 0 would not be found by any query.
    for (int i = 0; i < _mesh->npolys; ++i)
        _mesh->flags[i] = _mesh->areas[i] == RC_WALKABLE_AREA ? NavMeshBuilder::WALKABLE_FLAG : 0;

    dtNavMeshCreateParams params{};
    params.verts = _mesh->verts;
    params.vertCount = _mesh->nverts;
    params.polys = _mesh->polys;
    params.polyAreas = _mesh->areas;
    params.polyFlags = _mesh->flags;
    params.polyCount = _mesh->npolys;
    params.nvp = _mesh->nvp;
    params.detailMeshes = _detail->meshes;
    params.detailVerts = _detail->verts;
    params.detailVertsCount = _detail->nverts;
    params.detailTris = _detail->tris;
    params.detailTriCount = _detail->ntris;
    // These three are in world units, unlike the cell counts given to Recast in Configure.
    params.walkableHeight = _settings.agentHeight;
    params.walkableRadius = _settings.agentRadius;
    params.walkableClimb = _settings.agentMaxClimb;
    rcVcopy(params.bmin, _mesh->bmin);
    rcVcopy(params.bmax, _mesh->bmax);
    params.cs = _config.cs;
    params.ch = _config.ch;
    // The bounding volume tree lets Detour find the polygons near a point without testing every
    // one in the tile.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "Detour could not pack the polygons into a navigation mesh (too many vertices for one tile?)";
        return {};
    }
    // Copied so that Detour's buffer can be released with its own allocator here, leaving the
    // caller a plain vector.
    std::vector<unsigned char> bytes(data, data + size);
    dtFree(data);
    return bytes;
}

} // namespace

std::vector<unsigned char> NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavigationSettings& settings,
                                                 std::string& error) {
    // Must come before the RecastBuild is made, as its constructor already measures the bounds of
    // the vertices.
    if (geometry.empty()) {
        error = "the level has no static colliders on the navigation layers";
        return {};
    }
    RecastBuild build(geometry, settings);
    if (!build.Run(error))
        return {};
    return build.TileData(error);
}

} // namespace Engine
