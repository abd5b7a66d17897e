#pragma once

#include "render/QualityLevels.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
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
class Texture;
struct QualityLevel;

/// The shadows of the lights marked as casting: each frame, for the few nearest the camera whose reach the camera
/// sees (QualityLevel::shadowCasters), the distance to the nearest surface as the light sees it, drawn into tiles of
/// one depth picture: one tile for a spot light (its cone), six for a point light (one per axis direction). The lit
/// programs read the tiles back to tell whether a point is in shadow. A shape around the light itself (its bulb or
/// shade) casts no shadow of it. A tile is drawn again only when what it shows has changed (its light, a caster
/// moved, came or went, or a posed figure in it), and a point light's faces that look away from the camera's view
/// are not drawn at all. Needs the window's context current; destroy it before the window.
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
        /// A cut-out part's picture, whose alpha times `alpha` below `alphaCutoff` lets the light through.
        const Texture* cutoutPicture = nullptr;
        float alpha = 1.0f;
        float alphaCutoff = -1.0f;
    };

    /// Where a lit program finds a light's shadow: its row of tiles (-1 for none) and the size of one map pixel one
    /// metre from the light, which sets how far a surface is lifted off itself before the test. A spot light's
    /// tile is the first of its row, seen through `spotViewProjection`; a point light's faces are told apart by
    /// direction, and a point `d` metres along a face's axis has the clip depth faceDepth.x - faceDepth.y / d.
    struct LightShadow {
        float row = -1.0f;
        float texelPerMetre = 0.0f;
        glm::vec2 faceDepth{0.0f};
        glm::mat4 spotViewProjection{1.0f};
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
    /// One pixel of the whole picture, in its coordinates.
    glm::vec2 texelSize() const;
    /// One tile, in the whole picture's coordinates: column i holds a point light's face i (+X, -X, +Y, -Y, +Z, -Z).
    glm::vec2 tileSize() const;
    /// A point light's face maps x / d and y / d (d along its axis) to its clip x and y by this factor.
    static float FaceSlope();
    void Bind() const;
    /// Shapes drawn into the tiles this frame (none in a tile kept from an earlier frame).
    int castersDrawn() const { return _castersDrawn; }

private:
    struct Tile {
        glm::mat4 viewProjection;
        glm::vec3 lightPosition;
        float range;
    };

    /// The depth programs: rigid or skinned, each whole or cut out.
    struct DepthProgram {
        std::unique_ptr<ShaderProgram> shader;
        int modelViewProjection = -1;
        int alpha = -1;
        int alphaCutoff = -1;
    };

    ShadowMaps(std::unique_ptr<ShaderProgram> rigid, std::unique_ptr<ShaderProgram> skinned);
    static DepthProgram Located(std::unique_ptr<ShaderProgram> shader);
    /// Built when first needed; null (logged once) when it does not build.
    DepthProgram* Depth(bool skinned, bool cutout);
    void EnsureAtlas(int casters, int resolution);
    static std::vector<const Light*> Choose(const std::vector<const Light*>& lights, const Frustum& view,
                                            const glm::vec3& cameraPosition, int count);
    /// The tiles of one light, in order.
    static std::vector<Tile> TilesOf(const Light& light);
    void DrawTile(const Tile& tile, int index, const Frustum& view, const std::vector<Caster>& casters,
                  const ModelPass& models);
    /// Sums up the tile's view and the casters it shows; NEVER_KEPT when a posed figure is among them.
    static std::uint64_t Fingerprint(const Tile& tile, const std::vector<const Caster*>& shown);

    /// Indexed by skinned * 2 + cutout.
    std::array<DepthProgram, 4> _depthPrograms;
    std::array<bool, 4> _depthFailed{};
    unsigned int _framebuffer = 0;
    unsigned int _depth = 0;
    glm::ivec2 _atlasSize{0};
    int _resolution = 0;
    std::unordered_map<const Light*, LightShadow> _shadows;
    /// What each tile of the picture was last drawn from (Fingerprint), NEVER_KEPT for nothing usable.
    std::vector<std::uint64_t> _drawnFrom;
    int _castersDrawn = 0;
};

} // namespace Engine
