#pragma once

#include "render/ModelPass.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Camera;
class Frustum;
class GpuMesh;
class Light;
class Mesh;
class MeshRenderer;
class ShaderProgram;
class SpriteRenderer;
class TextureCache;
class World;

/// Draws the world as one camera sees it into the bound picture buffer, in linear light: the mesh renderers and
/// the model meshes (ModelPass) in view (opaque ones nearest first, see-through ones farthest first), each lit by its
/// strongest few lights with the scene's ambient light and fog, then the sprites, farthest first. Needs the window's
/// context current.
class ScenePass {
public:
    static constexpr int MAX_LIGHTS = 8;

    struct Stats {
        int meshesDrawn = 0;
        /// In the world but outside the camera's view.
        int meshesCulled = 0;
        int spritesDrawn = 0;
    };

    static std::unique_ptr<ScenePass> Create(std::string& error);
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    /// `aspect`: width / height of the picture; `maxLights`: lights per object (at most MAX_LIGHTS).
    Stats Draw(const Camera& camera, float aspect, int maxLights, TextureCache& textures);

private:
    struct Program;
    struct Environment;
    struct Drawable;
    /// What a lit program draws; each kind is built for each light count on first use.
    enum class Surface { Plain, Dissolving, Model, SkinnedModel };
    static constexpr std::size_t SURFACE_KINDS = 4;
    struct FrameView {
        std::uint64_t frame;
        glm::mat4 viewProjection;
        glm::vec3 cameraPosition;
        const Environment* environment;
    };

    ScenePass(std::unique_ptr<Program> unlit, std::unique_ptr<Program> sprite);
    static std::unique_ptr<Program> BuildLit(int lights, Surface surface, std::string& error);
    /// Built on first use; null (logged once) when it does not build.
    Program* LitProgram(int lights, Surface surface);
    static std::vector<const Light*> ActiveLights(World& world);
    static void Gather(World& world, const Frustum& frustum, const glm::vec3& cameraPosition,
                       std::vector<Drawable>& opaque, std::vector<Drawable>& seeThrough, Stats& stats);
    /// Adds the model parts in view, then sorts both lists for drawing.
    void GatherModels(World& world, const Frustum& frustum, const glm::vec3& cameraPosition,
                      std::vector<Drawable>& opaque, std::vector<Drawable>& seeThrough, Stats& stats);
    const GpuMesh& Upload(const Mesh& mesh);
    void SetFrameUniforms(Program& program, const FrameView& view) const;
    /// Picks and readies the program for a drawable with its place and lights; null when it does not build.
    Program* PlaceDrawable(const Drawable& drawable, Surface surface, const FrameView& view,
                           const std::vector<const Light*>& lights, int maxLights);
    void DrawMesh(const Drawable& drawable, const FrameView& view, const std::vector<const Light*>& lights,
                  int maxLights, TextureCache& textures);
    void DrawModelPart(const Drawable& drawable, const FrameView& view, const std::vector<const Light*>& lights,
                       int maxLights, TextureCache& textures);
    void SetLights(const Program& program, const std::vector<const Light*>& lights) const;
    int DrawSprites(const Camera& camera, const std::vector<SpriteRenderer*>& sprites, TextureCache& textures);

    /// By surface kind, then by light count.
    std::array<std::array<std::unique_ptr<Program>, MAX_LIGHTS + 1>, SURFACE_KINDS> _lit;
    std::array<std::array<bool, MAX_LIGHTS + 1>, SURFACE_KINDS> _failedLit{};
    std::unique_ptr<Program> _sprite;
    std::uint64_t _frame = 0;
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> _meshes;
    std::unique_ptr<ModelPass> _models;
    /// This frame's model parts, which its drawables point into.
    std::vector<ModelPass::Part> _parts;
};

} // namespace Engine
