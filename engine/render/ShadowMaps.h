#pragma once

#include "render/QualityLevels.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Frustum;
class GpuMesh;
class GpuModelPrimitive;
class Light;
class ModelPass;
class ShaderProgram;
struct QualityLevel;

/// The shadows of the lights marked as casting: each frame, for the few nearest the camera whose reach the camera
/// sees (QualityLevel::shadowCasters), the distance to the nearest surface as the light sees it, drawn into tiles of
/// one depth picture: one tile for a spot light (its cone), six for a point light (one per axis direction). The lit
/// programs read the tiles back to tell whether a point is in shadow. A shape around the light itself (its bulb or
/// shade) casts no shadow of it. Needs the window's context current; destroy
/// it before the window.
class ShadowMaps {
public:
    /// The texture unit the lit programs read the tiles from.
    static constexpr int SHADOW_UNIT = 4;
    /// Tiles of a point light, in the order +X, -X, +Y, -Y, +Z, -Z.
    static constexpr int POINT_FACES = 6;
    static constexpr int MAX_TILES = QualityLevels::MAX_SHADOW_CASTERS * POINT_FACES;

    /// Something that throws a shadow: a built-in shape or a part of a model, with its place in the world.
    struct Caster {
        const GpuMesh* mesh = nullptr;
        const GpuModelPrimitive* primitive = nullptr;
        /// The part's joint palette among this frame's, -1 for a rigid one.
        int palette = -1;
        glm::mat4 model{1.0f};
        glm::vec3 center{0.0f};
        float radius = 0.0f;
    };

    /// Where a lit program finds a light's shadow: its first tile (-1 for none) and the size of one map pixel one
    /// metre from the light, which sets how far a surface is lifted off itself before the test.
    struct LightShadow {
        float firstTile = -1.0f;
        float texelPerMetre = 0.0f;
    };

    static std::unique_ptr<ShadowMaps> Create(std::string& error);
    ~ShadowMaps();
    ShadowMaps(const ShadowMaps&) = delete;
    ShadowMaps& operator=(const ShadowMaps&) = delete;

    /// Chooses this frame's casting lights among `lights` and draws their tiles from `casters`; the bound picture
    /// buffer and viewport are given back afterwards. Returns the number of lights that cast.
    int Draw(const std::vector<const Light*>& lights, const Frustum& view, const glm::vec3& cameraPosition,
             const QualityLevel& quality, const std::vector<Caster>& casters, const ModelPass& models);

    /// No light casts this frame.
    void Clear();
    /// The light's shadow this frame (none for a light that does not cast now).
    LightShadow ShadowOf(const Light& light) const;
    /// World to tile: x, y in the whole picture's coordinates, z the depth compared.
    const std::vector<glm::mat4>& tileMatrices() const { return _tileMatrices; }
    /// Each tile's area in the picture's coordinates (min x, min y, max x, max y), half a pixel inside its edges.
    const std::vector<glm::vec4>& tileRects() const { return _tileRects; }
    /// One pixel of the whole picture, in its coordinates.
    glm::vec2 texelSize() const;
    void Bind() const;
    /// Tiles drawn this frame.
    int tilesDrawn() const { return static_cast<int>(_tileMatrices.size()); }
    /// Shapes drawn into the tiles this frame.
    int castersDrawn() const { return _castersDrawn; }

private:
    struct Tile {
        glm::mat4 viewProjection;
        glm::vec3 lightPosition;
        float range;
    };

    ShadowMaps(std::unique_ptr<ShaderProgram> rigid, std::unique_ptr<ShaderProgram> skinned);
    void EnsureAtlas(int casters, int resolution);
    static std::vector<const Light*> Choose(const std::vector<const Light*>& lights, const Frustum& view,
                                            const glm::vec3& cameraPosition, int count);
    /// The tiles of one light, in order.
    static std::vector<Tile> TilesOf(const Light& light);
    void DrawTile(const Tile& tile, int index, const std::vector<Caster>& casters, const ModelPass& models);

    std::unique_ptr<ShaderProgram> _rigid;
    std::unique_ptr<ShaderProgram> _skinned;
    int _rigidMatrix = -1;
    int _skinnedMatrix = -1;
    unsigned int _framebuffer = 0;
    unsigned int _depth = 0;
    glm::ivec2 _atlasSize{0};
    int _resolution = 0;
    std::unordered_map<const Light*, LightShadow> _shadows;
    std::vector<glm::mat4> _tileMatrices;
    std::vector<glm::vec4> _tileRects;
    int _castersDrawn = 0;
};

} // namespace Engine
