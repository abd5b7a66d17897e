#pragma once

#include "render/ModelPass.h"
#include "render/ShadowMaps.h"
#include "render/TextureCache.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Engine {

class Camera;
class Frustum;
class GpuMesh;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class ShaderProgram;
class SpriteRenderer;
class World;
struct QualityLevel;

/// Draws the world as one camera sees it into the bound picture buffer, in linear light: the mesh renderers and
/// the model meshes (ModelPass) in view (opaque ones nearest first, see-through ones farthest first), each lit by its
/// strongest few lights with the scene's ambient light, the shadows of the casting lights (ShadowMaps) and fog, then
/// the sprites, farthest first, all with the quality level's film look (vignette and grain). Needs the window's
/// context current.
class ScenePass {
public:
    static constexpr int MAX_LIGHTS = 8;

    struct Stats {
        int meshesDrawn = 0;
        /// In the world but outside the camera's view.
        int meshesCulled = 0;
        int spritesDrawn = 0;
        /// Drawn by the fullest program of their kind while their own waits to be built (see LitProgramFor).
        int standInDraws = 0;
    };
    /// Lit programs built in one frame at most, beyond the stand-ins: each costs the software rasteriser a few
    /// milliseconds, and a room full of new light combinations would otherwise stall its first frame.
    static constexpr int PROGRAM_BUILDS_PER_FRAME = 2;

    static std::unique_ptr<ScenePass> Create(std::string& error);
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    /// `pictureSize`: pixels of the bound picture buffer; `quality`: lights per object (at most MAX_LIGHTS), shadows
    /// and film look.
    Stats Draw(const Camera& camera, const glm::ivec2& pictureSize, const QualityLevel& quality,
               TextureCache& textures);
    /// Lights that cast shadows in the last frame drawn.
    int shadowingLights() const { return _shadowingLights; }
    const ShadowMaps& shadows() const { return *_shadows; }

private:
    struct Program;
    struct Environment;
    struct Drawable;
    /// What a lit program draws; each kind is built for each light count on first use.
    enum class Surface { Plain, Dissolving, Model, SkinnedModel, Tiled };
    static constexpr std::size_t SURFACE_KINDS = 5;
    struct FrameView {
        std::uint64_t frame;
        glm::mat4 viewProjection;
        glm::vec3 cameraPosition;
        const Environment* environment;
        glm::vec2 pictureSize;
        glm::vec2 filmLook;
        int shadowFilter;
        bool surfaceMaps;
    };

    ScenePass(std::unique_ptr<Program> unlit, std::unique_ptr<Program> sprite, std::unique_ptr<ShadowMaps> shadows);
    /// A lit program for `lights` lights, the first `shadowed` of which cast shadows read with `shadowFilter` reads
    /// a side.
    struct Variant {
        int lights;
        Surface surface;
        int shadowed;
        int shadowFilter;
        /// Normal and roughness maps are read.
        bool surfaceMaps;
        /// Vignette and grain are laid over the picture.
        bool filmLook;
        /// A model's emission map is read.
        bool emissionMap;
        /// A model's pixels below its alpha cut-off are left out.
        bool cutout;
        int Key() const;
    };
    static std::unique_ptr<Program> BuildLit(const Variant& variant, std::string& error);
    /// Built on first use; null (logged once) when it does not build.
    Program* LitProgram(const Variant& variant);
    /// The program made for `exact` once it is built; until then, while this frame's builds are spent, the stand-in:
    /// the same kind with every light and shadow test the frame may give an object, which draws the same picture
    /// (the lights it does not need are given no colour).
    Program* LitProgramFor(const Variant& exact, const Variant& standIn, Stats& stats);
    static std::vector<const Light*> ActiveLights(World& world);
    /// The mesh renderers in view; with `casters`, also every one that throws a shadow, in view or not.
    void Gather(World& world, const Frustum& frustum, const glm::vec3& cameraPosition, std::vector<Drawable>& opaque,
                std::vector<Drawable>& seeThrough, std::vector<ShadowMaps::Caster>* casters, Stats& stats);
    /// Adds the model parts in view (and with `casters` every solid one), then sorts both lists for drawing.
    void GatherModels(World& world, const Frustum& frustum, const glm::vec3& cameraPosition,
                      std::vector<Drawable>& opaque, std::vector<Drawable>& seeThrough,
                      std::vector<ShadowMaps::Caster>* casters, Stats& stats);
    /// A solid model part among the frame's shadow casters; a cut-out one lets the light through its holes.
    static void AddCaster(const ModelPass::Part& part, std::vector<ShadowMaps::Caster>& casters);
    const GpuMesh& Upload(const Mesh& mesh);
    void SetFrameUniforms(Program& program, const FrameView& view) const;
    /// What a drawable's program reads besides its lights: its kind, whether it has normal or roughness maps to
    /// read (at a quality level that reads them), and for a model whether it has an emission map and is cut out.
    struct Maps {
        Surface surface;
        bool surfaceMaps;
        bool emissionMap;
        bool cutout;
    };
    /// Picks and readies the program for a drawable with its place and lights; null when it does not build.
    Program* PlaceDrawable(const Drawable& drawable, const Maps& maps, const FrameView& view,
                           const std::vector<const Light*>& lights, int maxLights, Stats& stats);
    void DrawMesh(const Drawable& drawable, const FrameView& view, const std::vector<const Light*>& lights,
                  int maxLights, TextureCache& textures, Stats& stats);
    void DrawModelPart(const Drawable& drawable, const FrameView& view, const std::vector<const Light*>& lights,
                       int maxLights, TextureCache& textures, Stats& stats);
    /// Fills all of the program's light slots: those beyond `lights` with none.
    void SetLights(const Program& program, const std::vector<const Light*>& lights) const;
    int DrawSprites(const Camera& camera, const std::vector<SpriteRenderer*>& sprites, TextureCache& textures);

    /// The pictures a mesh's material is drawn with (an empty name for none), and how each is read: its colours and
    /// its normal and roughness maps in one.
    struct SurfacePictures {
        std::pair<const std::string*, TextureCache::Use> colour, surfaceMaps;
    };
    static const Material& MaterialOf(const Drawable& drawable);
    static Surface SurfaceOf(const Material& material);
    static SurfacePictures PicturesOf(const Material& material, Surface surface);
    /// Reads this frame's pictures not yet loaded side by side: a level's first frame needs many at once.
    void PreloadPictures(const std::vector<Drawable>& opaque, const std::vector<Drawable>& seeThrough,
                         TextureCache& textures);
    void SetTiledSurface(const Program& program, const Material& material, const SurfacePictures& pictures,
                         TextureCache& textures) const;

    /// By Variant::Key.
    std::unordered_map<int, std::unique_ptr<Program>> _lit;
    std::unordered_set<int> _failedLit;
    int _programBuildsLeft = 0;
    std::unique_ptr<ShadowMaps> _shadows;
    int _shadowingLights = 0;
    std::unique_ptr<Program> _sprite;
    std::uint64_t _frame = 0;
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> _meshes;
    std::unique_ptr<ModelPass> _models;
    /// This frame's model parts, which its drawables point into.
    std::vector<ModelPass::Part> _parts;
};

} // namespace Engine
