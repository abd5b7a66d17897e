#include "render/ScenePass.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "render/Camera.h"
#include "render/Frustum.h"
#include "render/GpuMesh.h"
#include "render/Light.h"
#include "render/LightSelector.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/PrimitiveMesh.h"
#include "render/RenderSettings.h"
#include "render/ShaderProgram.h"
#include "render/SpriteRenderer.h"
#include "render/TextureCache.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>

namespace Engine {

namespace {

constexpr const char* LIT_VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uNoiseScale;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec3 vNoisePosition;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    // In the object's own space, so the pattern stays on the object as it moves, at its size in metres.
    vNoisePosition = aPosition * uNoiseScale;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* FOG_FUNCTIONS = R"(
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams; // start, end, density
uniform vec3 uCameraPosition;
vec3 ApplyFog(vec3 color, vec3 worldPosition) {
    float distance = length(uCameraPosition - worldPosition);
    float visibility = 1.0;
    if (uFogMode == 1)
        visibility = clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    else if (uFogMode == 2)
        visibility = exp(-uFogParams.z * distance);
    else if (uFogMode == 3)
        visibility = exp(-(uFogParams.z * distance) * (uFogParams.z * distance));
    return mix(uFogColor, color, visibility);
}
)";

constexpr const char* LIT_FRAGMENT_SHADER = R"(
const float DISSOLVE_CELLS_PER_METRE = 4.0;
const float SPECULAR_STRENGTH = 0.15;
const float SHININESS = 24.0;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec3 vNoisePosition;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uDissolve;
uniform sampler2D uPicture;
uniform vec3 uAmbient;
uniform vec4 uLightPositionRange[LIGHT_ARRAY_SIZE];
uniform vec4 uLightColor[LIGHT_ARRAY_SIZE];  // colour × intensity; w is 1 for a spot light
uniform vec4 uLightSpot[LIGHT_ARRAY_SIZE];   // direction; w is the cosine of the cone's outer half-angle
uniform float uLightSpotInner[LIGHT_ARRAY_SIZE];
out vec4 fragColor;

uvec3 Hash(uvec3 v) {
    v = v * 1664525u + 1013904223u;
    v.x += v.y * v.z; v.y += v.z * v.x; v.z += v.x * v.y;
    v ^= v >> 16u;
    v.x += v.y * v.z; v.y += v.z * v.x; v.z += v.x * v.y;
    return v;
}

// 0 up to (not including) 1 at each lattice point.
float Lattice(vec3 cell) {
    return float(Hash(uvec3(ivec3(cell))).x >> 8u) * (1.0 / 16777216.0);
}

float ValueNoise(vec3 p) {
    vec3 cell = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float x00 = mix(Lattice(cell), Lattice(cell + vec3(1, 0, 0)), f.x);
    float x10 = mix(Lattice(cell + vec3(0, 1, 0)), Lattice(cell + vec3(1, 1, 0)), f.x);
    float x01 = mix(Lattice(cell + vec3(0, 0, 1)), Lattice(cell + vec3(1, 0, 1)), f.x);
    float x11 = mix(Lattice(cell + vec3(0, 1, 1)), Lattice(cell + vec3(1, 1, 1)), f.x);
    return mix(mix(x00, x10, f.y), mix(x01, x11, f.y), f.z);
}

void main() {
#if DISSOLVING
    if (uDissolve >= 1.0 || ValueNoise(vNoisePosition * DISSOLVE_CELLS_PER_METRE) < uDissolve)
        discard;
#endif
    vec4 albedo = uColor * texture(uPicture, vUv);
    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 toCamera = normalize(uCameraPosition - vWorldPosition);
    vec3 diffuse = uAmbient;
    vec3 specular = vec3(0.0);
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        vec3 toLight = uLightPositionRange[i].xyz - vWorldPosition;
        float distance = length(toLight);
        vec3 direction = toLight / max(distance, 1e-4);
        float ratio = distance / uLightPositionRange[i].w;
        float fade = clamp(1.0 - ratio * ratio, 0.0, 1.0);
        fade *= fade;
        if (uLightColor[i].w > 0.5)
            fade *= smoothstep(uLightSpot[i].w, uLightSpotInner[i], dot(-direction, uLightSpot[i].xyz));
        float lambert = max(dot(normal, direction), 0.0);
        vec3 radiance = uLightColor[i].rgb * fade;
        diffuse += radiance * lambert;
        if (lambert > 0.0)
            specular += radiance * SPECULAR_STRENGTH * pow(max(dot(normal, normalize(direction + toCamera)), 0.0), SHININESS);
    }
    vec3 color = albedo.rgb * diffuse + specular + uEmission;
    fragColor = vec4(ApplyFog(color, vWorldPosition), albedo.a);
}
)";

constexpr const char* SPRITE_FRAGMENT_SHADER = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec3 vNoisePosition;
uniform vec4 uColor;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
    vec4 color = uColor * texture(uPicture, vUv);
    if (color.a < 0.004)
        discard;
    fragColor = vec4(ApplyFog(color.rgb, vWorldPosition), color.a);
}
)";

glm::vec3 Rgb(const glm::vec4& color) {
    return {color.r, color.g, color.b};
}

} // namespace

struct ScenePass::Program {
    std::unique_ptr<ShaderProgram> shader;
    int model, normalMatrix, viewProjection, noiseScale, color, emission, dissolve, picture;
    int ambient, lightPositionRange, lightColor, lightSpot, lightSpotInner;
    int cameraPosition, fogMode, fogColor, fogParams;
    /// The frame whose camera, fog and ambient light the program was last given.
    std::uint64_t frameSet = 0;

    explicit Program(std::unique_ptr<ShaderProgram> built) : shader(std::move(built)) {
        const auto at = [this](const char* name) { return shader->Location(name); };
        model = at("uModel");
        normalMatrix = at("uNormalMatrix");
        viewProjection = at("uViewProjection");
        noiseScale = at("uNoiseScale");
        color = at("uColor");
        emission = at("uEmission");
        dissolve = at("uDissolve");
        picture = at("uPicture");
        ambient = at("uAmbient");
        lightPositionRange = at("uLightPositionRange");
        lightColor = at("uLightColor");
        lightSpot = at("uLightSpot");
        lightSpotInner = at("uLightSpotInner");
        cameraPosition = at("uCameraPosition");
        fogMode = at("uFogMode");
        fogColor = at("uFogColor");
        fogParams = at("uFogParams");
    }
};

struct ScenePass::Environment {
    glm::vec3 ambient = Rgb(RenderSettings::DEFAULT_AMBIENT_LIGHT);
    int fogMode = 0;
    glm::vec3 fogColor{0.0f};
    glm::vec3 fogParams{0.0f};

    explicit Environment(const RenderSettings* settings) {
        if (!settings)
            return;
        ambient = Rgb(settings->ambientLight());
        if (settings->fog()) {
            fogMode = static_cast<int>(settings->fogMode());
            fogColor = Rgb(settings->fogColor());
            fogParams = {settings->fogStartDistance(), settings->fogEndDistance(), settings->fogDensity()};
        }
    }
};

struct ScenePass::Drawable {
    const Mesh* mesh;
    const Material* material;
    glm::mat4 model;
    glm::vec3 scale;
    glm::vec3 center;
    float radius;
    float distance;
};

std::unique_ptr<ScenePass::Program> ScenePass::BuildLit(int lights, bool dissolving, std::string& error) {
    // The light count is fixed in each program: the software rasteriser runs a loop of known length about twice as
    // fast as one bounded by a uniform, and a program that never discards keeps the early depth test.
    const std::string header = fmt::format("#version 330 core\n#define LIGHT_COUNT {}\n#define LIGHT_ARRAY_SIZE {}\n"
                                           "#define DISSOLVING {}\n",
                                           lights, std::max(lights, 1), dissolving ? 1 : 0);
    auto lit = ShaderProgram::Build(fmt::format("lit surface ({} lights{})", lights, dissolving ? ", dissolving" : ""),
                                    LIT_VERTEX_SHADER, header + FOG_FUNCTIONS + LIT_FRAGMENT_SHADER, error);
    return lit ? std::make_unique<Program>(std::move(lit)) : nullptr;
}

std::unique_ptr<ScenePass> ScenePass::Create(std::string& error) {
    auto unlit = BuildLit(0, false, error);
    if (!unlit)
        return nullptr;
    auto sprite =
        ShaderProgram::Build("sprite", LIT_VERTEX_SHADER,
                             "#version 330 core\n" + std::string(FOG_FUNCTIONS) + SPRITE_FRAGMENT_SHADER, error);
    if (!sprite)
        return nullptr;
    return std::unique_ptr<ScenePass>(new ScenePass(std::move(unlit), std::make_unique<Program>(std::move(sprite))));
}

ScenePass::ScenePass(std::unique_ptr<Program> unlit, std::unique_ptr<Program> sprite) : _sprite(std::move(sprite)) {
    _lit[0][0] = std::move(unlit);
}

ScenePass::Program* ScenePass::LitProgram(int lights, bool dissolving) {
    const std::size_t kind = dissolving ? 1 : 0;
    const auto count = static_cast<std::size_t>(lights);
    std::unique_ptr<Program>& slot = _lit[kind][count];
    if (slot || _failedLit[kind][count])
        return slot.get();
    std::string error;
    slot = BuildLit(lights, dissolving, error);
    if (!slot) {
        // Once: the same fault would otherwise fill the log every frame.
        _failedLit[kind][count] = true;
        Debug::LogError(error);
    }
    return slot.get();
}

ScenePass::~ScenePass() = default;

const GpuMesh& ScenePass::Upload(const Mesh& mesh) {
    auto& uploaded = _meshes[&mesh];
    if (!uploaded)
        uploaded = std::make_unique<GpuMesh>(mesh);
    return *uploaded;
}

void ScenePass::SetFrameUniforms(Program& program, const FrameView& view) const {
    program.shader->Use();
    if (program.frameSet == view.frame)
        return;
    program.frameSet = view.frame;
    const Environment& environment = *view.environment;
    ShaderProgram::Set(program.viewProjection, view.viewProjection);
    ShaderProgram::Set(program.cameraPosition, view.cameraPosition);
    ShaderProgram::Set(program.ambient, environment.ambient);
    ShaderProgram::Set(program.fogMode, environment.fogMode);
    ShaderProgram::Set(program.fogColor, environment.fogColor);
    ShaderProgram::Set(program.fogParams, environment.fogParams);
    ShaderProgram::Set(program.picture, 0);
}

ScenePass::Stats ScenePass::Draw(const Camera& camera, float aspect, int maxLights, TextureCache& textures) {
    Stats stats;
    World& world = World::Current();
    const glm::mat4 viewProjection = camera.viewProjectionMatrix(aspect);
    const glm::vec3 cameraPosition = camera.transform().position();
    const Environment environment(RenderSettings::Active());
    const std::vector<const Light*> lights = ActiveLights(world);
    std::vector<Drawable> opaque;
    std::vector<Drawable> seeThrough;
    Gather(world, Frustum(viewProjection), cameraPosition, opaque, seeThrough, stats);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    const FrameView view{++_frame, viewProjection, cameraPosition, &environment};
    for (const Drawable& drawable : opaque)
        DrawMesh(drawable, view, lights, maxLights, textures);
    // See-through surfaces blend over what is behind them and hide nothing.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Drawable& drawable : seeThrough)
        DrawMesh(drawable, view, lights, maxLights, textures);

    SetFrameUniforms(*_sprite, view);
    stats.spritesDrawn = DrawSprites(camera, world.FindObjectsOfType<SpriteRenderer>(), textures);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    return stats;
}

std::vector<const Light*> ScenePass::ActiveLights(World& world) {
    std::vector<const Light*> lights;
    for (const Light* light : world.FindObjectsOfType<Light>())
        if (light->isActiveAndEnabled())
            lights.push_back(light);
    return lights;
}

void ScenePass::Gather(World& world, const Frustum& frustum, const glm::vec3& cameraPosition,
                       std::vector<Drawable>& opaque, std::vector<Drawable>& seeThrough, Stats& stats) {
    for (const MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>()) {
        const Mesh* mesh = renderer->isActiveAndEnabled() ? renderer->meshData() : nullptr;
        if (!mesh)
            continue;
        const Transform& transform = renderer->transform();
        const glm::mat4 model = transform.localToWorldMatrix();
        const glm::vec3 scale = transform.lossyScale();
        const glm::vec3 center = glm::vec3(model * glm::vec4(mesh->boundsCenter(), 1.0f));
        const glm::vec3 size = glm::abs(scale);
        const float radius = mesh->boundsRadius() * std::max({size.x, size.y, size.z});
        if (!frustum.Intersects(center, radius)) {
            ++stats.meshesCulled;
            continue;
        }
        const Material* material = renderer->drawnMaterial();
        const Drawable drawable{mesh, material, model, scale, center, radius, glm::length(center - cameraPosition)};
        (material && material->color().a < 1.0f ? seeThrough : opaque).push_back(drawable);
    }
    // Nearest first lets the depth test skip hidden pixels; see-through ones farthest first so they blend right.
    std::sort(opaque.begin(), opaque.end(),
              [](const Drawable& a, const Drawable& b) { return a.distance < b.distance; });
    std::sort(seeThrough.begin(), seeThrough.end(),
              [](const Drawable& a, const Drawable& b) { return a.distance > b.distance; });
    stats.meshesDrawn = static_cast<int>(opaque.size() + seeThrough.size());
}

void ScenePass::DrawMesh(const Drawable& drawable, const FrameView& view, const std::vector<const Light*>& lights,
                         int maxLights, TextureCache& textures) {
    static const Material plain;
    const Material& material = drawable.material ? *drawable.material : plain;
    const float dissolve = material.GetFloat(Material::DISSOLVE_PARAMETER);
    const std::vector<const Light*> chosen =
        LightSelector::Select(lights, drawable.center, drawable.radius, std::clamp(maxLights, 0, MAX_LIGHTS));
    Program* program = LitProgram(static_cast<int>(chosen.size()), dissolve > 0.0f);
    if (!program)
        return;
    SetFrameUniforms(*program, view);
    // Clockwise fronts, as the world winds them; a mirrored object (negative scale) turns them around.
    glFrontFace(glm::determinant(glm::mat3(drawable.model)) < 0.0f ? GL_CCW : GL_CW);
    ShaderProgram::Set(program->model, drawable.model);
    ShaderProgram::Set(program->normalMatrix, glm::transpose(glm::inverse(glm::mat3(drawable.model))));
    ShaderProgram::Set(program->noiseScale, drawable.scale);
    ShaderProgram::Set(program->color, material.color());
    ShaderProgram::Set(program->emission, Rgb(material.emission()));
    ShaderProgram::Set(program->dissolve, dissolve);
    SetLights(*program, chosen);
    textures.Get(material.texture()).Bind(0);
    Upload(*drawable.mesh).Draw();
}

void ScenePass::SetLights(const Program& program, const std::vector<const Light*>& lights) const {
    std::array<glm::vec4, MAX_LIGHTS> positionRange{};
    std::array<glm::vec4, MAX_LIGHTS> color{};
    std::array<glm::vec4, MAX_LIGHTS> spot{};
    std::array<float, MAX_LIGHTS> spotInner{};
    const int count = static_cast<int>(std::min(lights.size(), static_cast<std::size_t>(MAX_LIGHTS)));
    for (int i = 0; i < count; ++i) {
        const Light& light = *lights[static_cast<std::size_t>(i)];
        const Transform& pose = light.transform();
        positionRange[i] = glm::vec4(pose.position(), std::max(light.range(), 1e-3f));
        color[i] = glm::vec4(Rgb(light.color()) * light.intensity(), light.type() == Light::Type::Spot ? 1.0f : 0.0f);
        const float outer = std::cos(glm::radians(std::clamp(light.spotAngle(), 0.1f, 179.0f)) * 0.5f);
        const float inner = std::cos(glm::radians(std::clamp(light.innerSpotAngle(), 0.0f, 179.0f)) * 0.5f);
        spot[i] = glm::vec4(pose.forward(), outer);
        // The soft edge needs the inner cone inside the outer one.
        spotInner[i] = std::max(inner, outer + 1e-4f);
    }
    if (count == 0)
        return;
    ShaderProgram::SetArray(program.lightPositionRange, positionRange.data(), count);
    ShaderProgram::SetArray(program.lightColor, color.data(), count);
    ShaderProgram::SetArray(program.lightSpot, spot.data(), count);
    ShaderProgram::SetArray(program.lightSpotInner, spotInner.data(), count);
}

int ScenePass::DrawSprites(const Camera& camera, const std::vector<SpriteRenderer*>& sprites, TextureCache& textures) {
    struct Placed {
        const SpriteRenderer* sprite;
        glm::mat4 model;
        float distance;
    };
    const glm::vec3 cameraPosition = camera.transform().position();
    const glm::quat cameraRotation = camera.transform().rotation();
    std::vector<Placed> placed;
    for (const SpriteRenderer* sprite : sprites) {
        if (!sprite->isActiveAndEnabled() || sprite->color().a <= 0.0f)
            continue;
        const Transform& pose = sprite->transform();
        const glm::vec3 scale = pose.lossyScale() * glm::vec3(sprite->size(), 1.0f);
        const glm::mat4 model = glm::translate(glm::mat4(1.0f), pose.position()) *
                                glm::mat4_cast(sprite->faceCamera() ? cameraRotation : pose.rotation()) *
                                glm::scale(glm::mat4(1.0f), scale);
        placed.push_back({sprite, model, glm::length(pose.position() - cameraPosition)});
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.distance > b.distance; });
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    const GpuMesh& quad = Upload(*PrimitiveMesh::Find("quad"));
    for (const Placed& sprite : placed) {
        ShaderProgram::Set(_sprite->model, sprite.model);
        ShaderProgram::Set(_sprite->color, sprite.sprite->color());
        textures.Get(sprite.sprite->sprite()).Bind(0);
        quad.Draw();
    }
    return static_cast<int>(placed.size());
}

} // namespace Engine
