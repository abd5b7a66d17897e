#pragma once

#include <glm/glm.hpp>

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

/// Draws the world as one camera sees it into the bound picture buffer, in linear light: the mesh renderers in
/// view (opaque ones nearest first, see-through ones farthest first), each lit by its strongest few lights with the
/// scene's ambient light and fog, then the sprites, farthest first. Needs the window's context current.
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

    ScenePass(std::unique_ptr<Program> lit, std::unique_ptr<Program> sprite);
    static std::vector<const Light*> ActiveLights(World& world);
    static void Gather(World& world, const Frustum& frustum, const glm::vec3& cameraPosition,
                       std::vector<Drawable>& opaque, std::vector<Drawable>& seeThrough, Stats& stats);
    const GpuMesh& Upload(const Mesh& mesh);
    void SetFrameUniforms(const Program& program, const glm::mat4& viewProjection, const glm::vec3& cameraPosition,
                          const Environment& environment) const;
    void DrawMesh(const Drawable& drawable, const std::vector<const Light*>& lights, int maxLights,
                  TextureCache& textures);
    void SetLights(const std::vector<const Light*>& lights) const;
    int DrawSprites(const Camera& camera, const std::vector<SpriteRenderer*>& sprites, TextureCache& textures);

    std::unique_ptr<Program> _lit;
    std::unique_ptr<Program> _sprite;
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> _meshes;
};

} // namespace Engine
