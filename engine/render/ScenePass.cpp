#include "render/ScenePass.h"

#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/ModelMaterial.h"
#include "data/ModelSkin.h"
#include "render/Camera.h"
#include "render/Frustum.h"
#include "render/GpuMesh.h"
#include "render/GpuModel.h"
#include "render/GpuModelPrimitive.h"
#include "render/Light.h"
#include "render/LightSelector.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/ModelPass.h"
#include "render/PrimitiveMesh.h"
#include "render/QualityLevel.h"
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

// Follows a header that gives the version and, for the lit programs, the variant's defines.
constexpr const char* LIT_VERTEX_SHADER = R"(
#ifndef MODEL_SURFACE
#define MODEL_SURFACE 0
#define SKINNED 0
#define TILED 0
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
#if MODEL_SURFACE
layout(location = 3) in vec4 aTangent;
out vec4 vTangent;
#endif
#if SKINNED
layout(location = 4) in uvec4 aJoints;
layout(location = 5) in vec4 aWeights;
layout(std140) uniform JointPalette {
    mat4 uJoints[MAX_JOINTS];
};
#endif
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uNoiseScale;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec3 vNoisePosition;
#if TILED
out vec3 vTilePosition;
out vec3 vLocalNormal;
#endif
void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec3 normal = aNormal;
#if MODEL_SURFACE
    vec3 tangent = aTangent.xyz;
#endif
#if SKINNED
    mat4 skin = aWeights.x * uJoints[aJoints.x] + aWeights.y * uJoints[aJoints.y] +
                aWeights.z * uJoints[aJoints.z] + aWeights.w * uJoints[aJoints.w];
    local = skin * local;
    normal = mat3(skin) * normal;
    tangent = mat3(skin) * tangent;
#endif
    vec4 world = uModel * local;
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * normal;
#if MODEL_SURFACE
    vTangent = vec4(mat3(uModel) * tangent, aTangent.w);
#endif
    vUv = aUv;
    // In the object's own space, so the pattern stays on the object as it moves, at its size in metres.
    vNoisePosition = aPosition * uNoiseScale;
#if TILED
    // Stretched with the object, so that a picture repeats along a long wall instead of stretching over it.
    vTilePosition = aPosition * uNoiseScale;
    vLocalNormal = aNormal;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Put in front of both the lit and the sprite fragment shaders, so that fog and film look agree
// between them. The vignette works on the squared distance from the picture's centre: at a corner
// that is 0.5, where smoothstep gives about 0.96 of the full darkening, and at the middle of an
// edge 0.25, which gives about 0.16. The grain hashes the pixel and the frame number into -0.5 to
// 0.5.
constexpr const char* FOG_FUNCTIONS = R"(
uniform vec3 uFogColor;
// Visibility at distance d: clamp(x - y d, 0, 1) × exp2(-(z d + w d²)), which covers each kind of fog (and none).
uniform vec4 uFogParams;
uniform vec3 uCameraPosition;
vec3 ApplyFog(vec3 color, vec3 worldPosition) {
    float distance = length(uCameraPosition - worldPosition);
    float visibility = clamp(uFogParams.x - uFogParams.y * distance, 0.0, 1.0) *
                       exp2(-distance * (uFogParams.z + uFogParams.w * distance));
    return mix(uFogColor, color, visibility);
}
uniform vec4 uFilmLook; // vignette, grain, frame number
uniform vec2 uPictureSize;
// Darker corners and a grain that changes every frame, as on old film; nothing when both are 0.
#ifndef FILM_LOOK
#define FILM_LOOK 1
#endif
vec3 ApplyFilmLook(vec3 color) {
#if FILM_LOOK
    if (uFilmLook.x <= 0.0 && uFilmLook.y <= 0.0)
        return color;
    vec2 centred = gl_FragCoord.xy / uPictureSize - 0.5;
    color *= 1.0 - uFilmLook.x * smoothstep(0.15, 0.55, dot(centred, centred));
    uint h = uint(gl_FragCoord.x) * 1973u + uint(gl_FragCoord.y) * 9277u + uint(uFilmLook.z) * 26699u;
    h = (h ^ (h >> 13u)) * 1274126177u;
    h ^= h >> 16u;
    float grain = float(h & 1023u) / 1023.0 - 0.5;
    return max(color * (1.0 + uFilmLook.y * grain) + uFilmLook.y * 0.01 * grain, 0.0);
#else
    // Left out of the program where the quality level has none: the software rasteriser would work it out anyway.
    return color;
#endif
}
)";

constexpr const char* LIT_FRAGMENT_SHADER = R"(
#if SHADOW_TAPS > 0
// A surface is lifted this many map pixels off itself before the test, against shadowing itself.
const float NORMAL_OFFSET_TEXELS = 1.5;
uniform sampler2DShadow uShadowAtlas;
// Row of tiles (-1: none), map pixel size one metre away, and for a point light the depth terms of its faces.
uniform vec4 uLightShadow[LIGHT_ARRAY_SIZE];
uniform mat4 uLightShadowMatrix[LIGHT_ARRAY_SIZE]; // a spot light's world to clip
uniform vec2 uShadowTile;                         // one tile's size in the whole picture's coordinates
uniform vec2 uShadowTexel;

// 1 in full light, 0 in full shadow. A point light's tile is the face its direction falls in, worked out from the
// direction itself: looking up a face's matrix per pixel costs the software rasteriser a gather per number.
float LightReaching(int light, bool spot, vec3 position, vec3 lightPosition) {
    float face = 0.0;
    vec3 at; // in the tile's clip space, -1 to 1
    if (spot) {
        vec4 projected = uLightShadowMatrix[light] * vec4(position, 1.0);
        at = projected.w > 0.0 ? projected.xyz / projected.w : vec3(0.0, 0.0, 2.0);
    } else {
        // Each face's view: across, up and along its axis, as the shadow maps draw it.
        vec3 d = position - lightPosition;
        vec3 a = abs(d);
        vec3 seen;
        if (a.x >= a.y && a.x >= a.z) {
            face = d.x > 0.0 ? 0.0 : 1.0;
            seen = d.x > 0.0 ? vec3(-d.z, d.y, d.x) : vec3(d.z, d.y, -d.x);
        } else if (a.y >= a.z) {
            face = d.y > 0.0 ? 2.0 : 3.0;
            seen = d.y > 0.0 ? vec3(d.x, -d.z, d.y) : vec3(d.x, d.z, -d.y);
        } else {
            face = d.z > 0.0 ? 4.0 : 5.0;
            seen = d.z > 0.0 ? d : vec3(-d.x, d.y, -d.z);
        }
        float along = max(seen.z, 1e-4);
        at = vec3(seen.xy * (SHADOW_FACE_SLOPE / along), uLightShadow[light].z - uLightShadow[light].w / along);
    }
    if (at.z >= 1.0)
        return 1.0;
    vec2 corner = vec2(face, uLightShadow[light].x) * uShadowTile;
    vec2 centre = corner + (at.xy * 0.5 + 0.5) * uShadowTile;
    float depth = at.z * 0.5 + 0.5;
    vec2 low = corner + 0.5 * uShadowTexel;
    vec2 high = corner + uShadowTile - 0.5 * uShadowTexel;
    float lit = 0.0;
    for (int y = 0; y < SHADOW_TAPS; ++y)
        for (int x = 0; x < SHADOW_TAPS; ++x) {
            vec2 offset = (vec2(x, y) - 0.5 * float(SHADOW_TAPS - 1)) * uShadowTexel * SHADOW_SPREAD;
            lit += texture(uShadowAtlas, vec3(clamp(centre + offset, low, high), depth));
        }
    return lit / float(SHADOW_TAPS * SHADOW_TAPS);
}
#endif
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
uniform float uAlphaCutoff;
uniform sampler2D uPicture;
uniform vec3 uAmbient;
uniform vec4 uLightPositionRange[LIGHT_ARRAY_SIZE];
uniform vec4 uLightColor[LIGHT_ARRAY_SIZE];  // colour × intensity; w is 1 for a spot light
uniform vec4 uLightSpot[LIGHT_ARRAY_SIZE];   // direction; w is the cosine of the cone's outer half-angle
uniform float uLightSpotInner[LIGHT_ARRAY_SIZE];
#if MODEL_SURFACE
in vec4 vTangent;
uniform sampler2D uNormalMap;
uniform float uNormalScale; // 0: no normal map
uniform sampler2D uMetalRoughMap;
uniform vec2 uMetalRough;   // metalness, roughness
uniform sampler2D uEmissionMap;
uniform vec2 uMapsUsed;     // 1 where the material has a metal-roughness map, an emission map
#endif
#if TILED
in vec3 vTilePosition;
in vec3 vLocalNormal;
uniform mat4 uModel;
uniform sampler2D uNormalMap;     // and the roughness map in alpha
uniform float uNormalScale;       // 0: no normal map
uniform vec2 uMetalRough;         // metalness, roughness
uniform float uTileSize;          // metres the picture spans; 0: the shape's own picture coordinates
#endif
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
    vec2 uv = vUv;
#if TILED
    // The picture is laid on each side along the two axes across it, so that it reads upright on walls.
    vec3 tangentAxis = vec3(1.0, 0.0, 0.0);
    vec3 bitangentAxis = vec3(0.0, 1.0, 0.0);
    if (uTileSize > 0.0) {
        vec3 side = abs(vLocalNormal);
        if (side.x >= side.y && side.x >= side.z) {
            tangentAxis = vec3(0.0, 0.0, sign(vLocalNormal.x));
        } else if (side.z >= side.y) {
            tangentAxis = vec3(-sign(vLocalNormal.z), 0.0, 0.0);
        } else {
            bitangentAxis = vec3(0.0, 0.0, sign(vLocalNormal.y));
        }
        uv = vec2(dot(vTilePosition, tangentAxis), dot(vTilePosition, bitangentAxis)) / uTileSize;
    }
#endif
    vec4 albedo = uColor * texture(uPicture, uv);
#if CUTOUT
    if (albedo.a < uAlphaCutoff)
        discard;
    albedo.a = 1.0;
#endif
    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 surfaceNormal = normal;
    vec3 specularColor = vec3(SPECULAR_STRENGTH);
    float shininess = SHININESS;
    vec3 emission = uEmission;
#if MODEL_SURFACE
#if SURFACE_MAPS
    if (uNormalScale > 0.0) {
        vec3 tangent = normalize(vTangent.xyz - normal * dot(normal, vTangent.xyz));
        vec3 bitangent = cross(normal, tangent) * vTangent.w;
        vec3 mapped = texture(uNormalMap, vUv).xyz * 2.0 - 1.0;
        mapped.xy *= uNormalScale;
        normal = normalize(mat3(tangent, bitangent, normal) * mapped);
    }
    vec4 metalRough = uMapsUsed.x > 0.5 ? texture(uMetalRoughMap, vUv) : vec4(1.0);
#else
    // Without surface maps (a lower quality level) the material's own numbers do.
    vec4 metalRough = vec4(1.0);
#endif
    // The lighting has no reflections of the room: metal keeps some of its colour as diffuse light, so that it
    // does not go black, and lends the rest to its highlights; rougher surfaces have wider, fainter ones.
    float metalness = clamp(uMetalRough.x * metalRough.b, 0.0, 1.0);
    float roughness = clamp(uMetalRough.y * metalRough.g, 0.05, 1.0);
    float spread = roughness * roughness;
    shininess = clamp(2.0 / (spread * spread) - 2.0, 1.0, 256.0);
    specularColor = mix(vec3(SPECULAR_STRENGTH), albedo.rgb, metalness) * (1.0 - 0.8 * roughness);
    albedo.rgb *= 1.0 - 0.6 * metalness;
#if EMISSION_MAP
    if (uMapsUsed.y > 0.5)
        emission *= texture(uEmissionMap, vUv).rgb;
#endif
#endif
#if TILED
#if SURFACE_MAPS
    // The normal map in red, green and blue, the roughness map in alpha: one read for both.
    vec4 surfaceMaps = texture(uNormalMap, uv);
    if (uNormalScale > 0.0 && uTileSize > 0.0) {
        vec3 tangent = normalize(mat3(uModel) * tangentAxis);
        tangent = normalize(tangent - normal * dot(normal, tangent));
        vec3 bitangent = normalize(mat3(uModel) * bitangentAxis);
        bitangent = normalize(bitangent - normal * dot(normal, bitangent) - tangent * dot(tangent, bitangent));
        vec3 mapped = surfaceMaps.xyz * 2.0 - 1.0;
        mapped.xy *= uNormalScale;
        normal = normalize(tangent * mapped.x + bitangent * mapped.y + normal * mapped.z);
    }
    float roughness = clamp(uMetalRough.y * surfaceMaps.a, 0.05, 1.0);
#else
    // Without surface maps (a lower quality level) the material's own numbers do.
    float roughness = clamp(uMetalRough.y, 0.05, 1.0);
#endif
    float metalness = clamp(uMetalRough.x, 0.0, 1.0);
    float spread = roughness * roughness;
    shininess = clamp(2.0 / (spread * spread) - 2.0, 1.0, 256.0);
    specularColor = mix(vec3(SPECULAR_STRENGTH), albedo.rgb, metalness) * (1.0 - 0.8 * roughness);
    albedo.rgb *= 1.0 - 0.6 * metalness;
#endif
    vec3 toCamera = normalize(uCameraPosition - vWorldPosition);
    vec3 diffuse = uAmbient;
    vec3 specular = vec3(0.0);
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        vec3 toLight = uLightPositionRange[i].xyz - vWorldPosition;
        float squared = max(dot(toLight, toLight), 1e-8);
        float inverseDistance = inversesqrt(squared);
        vec3 direction = toLight * inverseDistance;
        float fade = clamp(1.0 - squared / (uLightPositionRange[i].w * uLightPositionRange[i].w), 0.0, 1.0);
        fade *= fade;
        if (uLightColor[i].w > 0.5)
            fade *= smoothstep(uLightSpot[i].w, uLightSpotInner[i], dot(-direction, uLightSpot[i].xyz));
        float lambert = max(dot(normal, direction), 0.0);
#if SHADOW_TAPS > 0
        if (i < SHADOWED_LIGHTS && uLightShadow[i].x >= 0.0 && fade > 0.0 && lambert > 0.0) {
            float distance = squared * inverseDistance;
            vec3 lifted = vWorldPosition + surfaceNormal * (distance * uLightShadow[i].y * NORMAL_OFFSET_TEXELS);
            fade *= LightReaching(i, uLightColor[i].w > 0.5, lifted, uLightPositionRange[i].xyz);
        }
#endif
        vec3 radiance = uLightColor[i].rgb * fade;
        diffuse += radiance * lambert;
        // Schlick's stand-in for pow(c, shininess): one division where a power costs the software rasteriser two
        // long series.
        float c = max(dot(normal, normalize(direction + toCamera)), 0.0);
        float highlight = c / (shininess - shininess * c + c);
        specular += radiance * specularColor * (lambert > 0.0 ? highlight : 0.0);
    }
    vec3 color = albedo.rgb * diffuse + specular + emission;
    fragColor = vec4(ApplyFilmLook(ApplyFog(color, vWorldPosition)), albedo.a);
}
)";

// Sprites take no lights, just their colour, fog and film look. Pixels with almost no alpha are
// dropped: 1/255 is about 0.0039 and goes, 2/255 stays. The inputs match what the lit vertex
// shader writes without its model and tile parts.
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
    fragColor = vec4(ApplyFilmLook(ApplyFog(color.rgb, vWorldPosition)), color.a);
}
)";

glm::vec3 Rgb(const glm::vec4& color) {
    return {color.r, color.g, color.b};
}

/// Half sizes of the world-aligned box around a local box of `localHalf` placed by `model`.
glm::vec3 WorldHalfExtent(const glm::mat4& model, const glm::vec3& localHalf) {
    // The matrix columns are the local axes as they lie in the world, scale included. Adding their
    // absolute values weighted by the half sizes gives the box that encloses every turn: half
    // sizes (1, 2, 3) turned 90 degrees about y become (3, 2, 1).
    const glm::mat3 turn(model);
    return glm::abs(turn[0]) * localHalf.x + glm::abs(turn[1]) * localHalf.y + glm::abs(turn[2]) * localHalf.z;
}

} // namespace

// A linked shader with its uniform locations, looked up once at construction instead of for each
// draw. One struct serves all lit variants and the sprite program, so some of the names do not
// exist in a given program.
struct ScenePass::Program {
    std::unique_ptr<ShaderProgram> shader;
    /// Lights the program shades with.
    int lightSlots = 0;
    int model, normalMatrix, viewProjection, noiseScale, color, emission, dissolve, alphaCutoff, picture;
    int ambient, lightPositionRange, lightColor, lightSpot, lightSpotInner;
    int cameraPosition, fogColor, fogParams;
    int normalMap, metalRoughMap, emissionMap;
    int shadowAtlas, lightShadow, lightShadowMatrix, shadowTile, shadowTexel;
    int filmLook, pictureSize, tileSize;
    // What ModelPass::BindMaterial needs to set a model's material. It repeats the colour and
    // emission locations, and SetTiledSurface uses its normal scale and metal-roughness ones for
    // tiled shapes.
    ModelPass::SurfaceLocations surface;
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
        alphaCutoff = at("uAlphaCutoff");
        picture = at("uPicture");
        ambient = at("uAmbient");
        lightPositionRange = at("uLightPositionRange");
        lightColor = at("uLightColor");
        lightSpot = at("uLightSpot");
        lightSpotInner = at("uLightSpotInner");
        cameraPosition = at("uCameraPosition");
        fogColor = at("uFogColor");
        fogParams = at("uFogParams");
        normalMap = at("uNormalMap");
        metalRoughMap = at("uMetalRoughMap");
        emissionMap = at("uEmissionMap");
        shadowAtlas = at("uShadowAtlas");
        lightShadow = at("uLightShadow");
        lightShadowMatrix = at("uLightShadowMatrix");
        shadowTile = at("uShadowTile");
        shadowTexel = at("uShadowTexel");
        filmLook = at("uFilmLook");
        pictureSize = at("uPictureSize");
        tileSize = at("uTileSize");
        surface = {color, emission, at("uNormalScale"), at("uMetalRough"), at("uMapsUsed")};
    }
};

// The scene's settings boiled down to the numbers the shaders take. Without settings the default
// ambient light and clear air remain: parameters (1, 0, 0, 0) give a visibility of 1 at any
// distance.
struct ScenePass::Environment {
    glm::vec3 ambient = Rgb(RenderSettings::DEFAULT_AMBIENT_LIGHT);
    glm::vec3 fogColor{0.0f};
    /// The lit programs' uFogParams; clear air by default.
    glm::vec4 fogParams{1.0f, 0.0f, 0.0f, 0.0f};

    explicit Environment(const RenderSettings* settings) {
        if (!settings)
            return;
        ambient = Rgb(settings->ambientLight());
        // Ambient light is taken before this return, so a scene with fog switched off still has
        // its own ambient.
        if (!settings->fog())
            return;
        fogColor = Rgb(settings->fogColor());
        // The shader raises 2 to a power, not e, so exponents are multiplied by log2(e). A density
        // of 0.05 becomes about 0.072 per metre; at 20 m that is 2^-1.44, or 0.37, the same as
        // e^-1.
        constexpr float LOG2_E = 1.44269504f;
        const float density = settings->fogDensity();
        switch (settings->fogMode()) {
        case RenderSettings::FogMode::Linear: {
            const float start = settings->fogStartDistance();
            const float end = settings->fogEndDistance();
            // An end at or before the start would divide by zero or turn the fog inside out; the
            // tiny span makes it a sudden wall instead.
            const float span = std::max(end - start, 1e-4f);
            // Visibility is x - y × distance, clamped. With start 10 and end 50 this is 1.25 -
            // 0.025 × distance: 1 at 10 m, 0.5 at 30 m and 0 at 50 m.
            fogParams = {end / span, 1.0f / span, 0.0f, 0.0f};
            break;
        }
        case RenderSettings::FogMode::Exponential:
            fogParams = {1.0f, 0.0f, density * LOG2_E, 0.0f};
            break;
        case RenderSettings::FogMode::ExponentialSquared:
            // The shader multiplies this term by the distance twice, so the density has to be
            // squared here. A density of 0.05 at 20 m again gives e^-1, and at 40 m e^-4.
            fogParams = {1.0f, 0.0f, 0.0f, density * density * LOG2_E};
            break;
        }
    }
};

// One surface to draw this frame. Its pointers are borrowed: `part` points into `_parts`, which
// must stay unchanged until the frame is drawn. Gather and GatherModels fill the struct by
// position, so a change in the field order must be made in both.
struct ScenePass::Drawable {
    /// One of the two: a built-in shape with its material, or a part of a model.
    const Mesh* mesh;
    const ModelPass::Part* part;
    // Null for a model part, and for a shape whose renderer has no material; MaterialOf then
    // supplies a plain one.
    const Material* material;
    glm::mat4 model;
    glm::vec3 scale;
    // The bounding sphere's centre in the world. Together with `radius` and `halfExtent` it
    // decides which lights are chosen for the surface.
    glm::vec3 center;
    float radius;
    // From the camera to `center`; the sort key of both lists.
    float distance;
    /// Half sizes of the world-aligned box around what is drawn.
    glm::vec3 halfExtent;
    bool receivesShadows;
};

// Packs the variant into one number: four bits each for lights, shadowed lights, filter and
// surface, then one bit per flag. Four lights, two of them shadowed, with filter 2 give 4 + 32 +
// 512 = 548 before surface and flags. Values above 15 would spill into the next field, and any new
// field of Variant that changes the shader must be added here, or two different programs would
// share a slot.
int ScenePass::Variant::Key() const {
    return lights | shadowed << 4 | shadowFilter << 8 | static_cast<int>(surface) << 12 | (surfaceMaps ? 1 : 0) << 16 |
           (filmLook ? 1 : 0) << 17 | (emissionMap ? 1 : 0) << 18 | (cutout ? 1 : 0) << 19;
}

// Compiles the program for one variant by turning its fields into defines ahead of the shared
// shader text. Returns null with `error` set by the build when that fails. Nothing is cached here;
// LitProgram does that.
std::unique_ptr<ScenePass::Program> ScenePass::BuildLit(const Variant& variant, std::string& error) {
    const int lights = variant.lights;
    const Surface surface = variant.surface;
    // Only the lights that cast get the shadow test: each one costs the software rasteriser's compiler and every
    // pixel.
    const int shadowed = std::min(variant.shadowed, lights);
    // With no casting light the filter becomes 0, which removes the shadow function, its uniforms
    // and the test in the light loop from the program.
    const int shadowFilter = shadowed > 0 ? variant.shadowFilter : 0;
    // The light count is fixed in each program: the software rasteriser runs a loop of known length about twice as
    // fast as one bounded by a uniform, and a program that never discards keeps the early depth test.
    const bool model = surface == Surface::Model || surface == Surface::SkinnedModel;
    // Skinning needs the model branch of the vertex shader too, since it also turns the tangent.
    // That is why SkinnedModel counts as a model above.
    const bool skinned = surface == Surface::SkinnedModel;
    // The softest filter spreads its reads wider than one map pixel apart.
    const float spread = shadowFilter >= 3 ? 1.5f : 1.0f;
    // The version has to be the first thing in a GLSL source, so this header leads both stages.
    // The arrays keep at least one element because GLSL allows no empty ones, while the loop count
    // may be 0. The spread and slope are written with decimals so that they read as floats: 1
    // becomes 1.00. Cutting out is defined for model surfaces alone, whatever the variant says.
    const std::string header =
        fmt::format("#version 330 core\n#define LIGHT_COUNT {}\n#define LIGHT_ARRAY_SIZE {}\n#define DISSOLVING {}\n"
                    "#define MODEL_SURFACE {}\n#define SKINNED {}\n#define MAX_JOINTS {}\n#define TILED {}\n"
                    "#define SHADOW_TAPS {}\n#define SHADOW_SPREAD {:.2f}\n#define SHADOW_FACE_SLOPE {:.6f}\n#define "
                    "SHADOWED_LIGHTS {}\n#define SURFACE_MAPS {}\n#define FILM_LOOK {}\n#define EMISSION_MAP "
                    "{}\n#define CUTOUT {}\n",
                    lights, std::max(lights, 1), surface == Surface::Dissolving ? 1 : 0, model ? 1 : 0, skinned ? 1 : 0,
                    ModelSkin::MAX_JOINTS, surface == Surface::Tiled ? 1 : 0, shadowFilter, spread,
                    ShadowMaps::FaceSlope(), shadowed, variant.surfaceMaps ? 1 : 0, variant.filmLook ? 1 : 0,
                    variant.emissionMap ? 1 : 0, model && variant.cutout ? 1 : 0);
    // Indexed by the value of Surface, so the order must follow that enum. The names serve the
    // label given to the build.
    static constexpr std::array<const char*, SURFACE_KINDS> KIND_NAMES = {"", ", dissolving", ", model",
                                                                          ", skinned model", ", tiled"};
    auto lit = ShaderProgram::Build(fmt::format("lit surface ({} lights{}, {} casting, shadow filter {}{}{})", lights,
                                                KIND_NAMES[static_cast<std::size_t>(surface)], shadowed, shadowFilter,
                                                variant.surfaceMaps ? "" : ", no surface maps",
                                                model && variant.cutout ? ", cut out" : ""),
                                    header + LIT_VERTEX_SHADER, header + FOG_FUNCTIONS + LIT_FRAGMENT_SHADER, error);
    // The joint block exists in skinned programs only. It is tied to the binding point that the
    // model pass uses for its palettes.
    if (lit && skinned)
        lit->BindUniformBlock("JointPalette", ModelPass::PALETTE_BINDING);
    if (!lit)
        return nullptr;
    auto program = std::make_unique<Program>(std::move(lit));
    // SetLights fills this many array entries, which may be more than the object has lights.
    program->lightSlots = lights;
    return program;
}

// Builds what every frame may need: the program without lights, the shadow maps and the sprite
// program. The first failure returns null with `error` set, so a system that cannot compile these
// fails here and not in the middle of a frame.
std::unique_ptr<ScenePass> ScenePass::Create(std::string& error) {
    // These values must be the same as those in the constructor, which files the program under
    // their key; otherwise it would sit in the slot of another variant.
    auto unlit = BuildLit({0, Surface::Plain, 0, 0, true, false, false, false}, error);
    if (!unlit)
        return nullptr;
    auto shadows = ShadowMaps::Create(error);
    if (!shadows)
        return nullptr;
    // The sprite program uses the lit vertex shader with no defines but the version. The shader's
    // own fallbacks then switch off model, skin and tile inputs and leave the film look in, where
    // it is decided by the uniform.
    auto sprite =
        ShaderProgram::Build("sprite", "#version 330 core\n" + std::string(LIT_VERTEX_SHADER),
                             "#version 330 core\n" + std::string(FOG_FUNCTIONS) + SPRITE_FRAGMENT_SHADER, error);
    if (!sprite)
        return nullptr;
    return std::unique_ptr<ScenePass>(
        new ScenePass(std::move(unlit), std::make_unique<Program>(std::move(sprite)), std::move(shadows)));
}

ScenePass::ScenePass(std::unique_ptr<Program> unlit, std::unique_ptr<Program> sprite,
                     std::unique_ptr<ShadowMaps> shadows)
    : _shadows(std::move(shadows)), _sprite(std::move(sprite)), _models(std::make_unique<ModelPass>()) {
    _lit[Variant{0, Surface::Plain, 0, 0, true, false, false, false}.Key()] = std::move(unlit);
}

// Returns the program for this variant, building it on first use without regard to the frame's
// budget. Null means that the build failed, now or earlier.
ScenePass::Program* ScenePass::LitProgram(const Variant& variant) {
    const int key = variant.Key();
    // This creates an empty slot for an unknown key. A failed variant therefore stays in the map
    // as null, and lookups elsewhere must test the pointer as well as the key.
    std::unique_ptr<Program>& slot = _lit[key];
    if (slot || _failedLit.contains(key))
        return slot.get();
    std::string error;
    // Failed attempts count too, as they cost compile time like the others.
    ++_programsBuilt;
    slot = BuildLit(variant, error);
    if (!slot) {
        // Once: the same fault would otherwise fill the log every frame.
        _failedLit.insert(key);
        Debug::LogError(error);
    }
    return slot.get();
}

ScenePass::Program* ScenePass::LitProgramFor(const Variant& exact, const Variant& standIn, Stats& stats) {
    const int key = exact.Key();
    if (const auto built = _lit.find(key); built != _lit.end() && built->second)
        return built->second.get();
    // Variants known to fail are skipped, so that they do not use up the budget every frame and
    // keep others from being built.
    if (_programBuildsLeft > 0 && !_failedLit.contains(key)) {
        --_programBuildsLeft;
        if (Program* program = LitProgram(exact))
            return program;
    }
    // When the exact variant is itself the fullest one, nothing stands in for it and the count
    // stays as it is.
    if (standIn.Key() != key)
        ++stats.standInDraws;
    return LitProgram(standIn);
}

// Defined here because destroying the unique pointers needs the full Program type, which exists in
// this source file.
ScenePass::~ScenePass() = default;

// Rounds the number of lights up to one of two sizes, so that few variants need compiling. With
// `most` at 4, zero to two lights use 2 slots and three or four use 4. With `most` at 1 the half
// is 0, so the full size is used.
int ScenePass::LightSlots(int lights, int most) {
    const int half = most / 2;
    return half > 0 && lights <= half ? half : std::max(lights, most);
}

// Sends a shape to the graphics card on first use and returns the same buffers afterwards. The key
// is the mesh's address, so the mesh must stay where it is while this pass uses it.
const GpuMesh& ScenePass::Upload(const Mesh& mesh) {
    auto& uploaded = _meshes[&mesh];
    if (!uploaded)
        uploaded = std::make_unique<GpuMesh>(mesh);
    return *uploaded;
}

// Makes the program current, then gives it the frame's shared values once. Programs keep their
// uniforms between draws, so later objects of the same frame need the first step alone.
void ScenePass::SetFrameUniforms(Program& program, const FrameView& view) const {
    program.shader->Use();
    // Draw hands out a new frame number on each call, so every program is refreshed the first time
    // a call uses it.
    if (program.frameSet == view.frame)
        return;
    program.frameSet = view.frame;
    const Environment& environment = *view.environment;
    ShaderProgram::Set(program.viewProjection, view.viewProjection);
    ShaderProgram::Set(program.cameraPosition, view.cameraPosition);
    ShaderProgram::Set(program.ambient, environment.ambient);
    ShaderProgram::Set(program.fogColor, environment.fogColor);
    ShaderProgram::Set(program.fogParams, environment.fogParams);
    // Unit 0 is where DrawMesh and DrawSprites bind the colour picture.
    ShaderProgram::Set(program.picture, 0);
    ShaderProgram::Set(program.normalMap, ModelPass::NORMAL_UNIT);
    ShaderProgram::Set(program.metalRoughMap, ModelPass::METAL_ROUGH_UNIT);
    ShaderProgram::Set(program.emissionMap, ModelPass::EMISSION_UNIT);
    ShaderProgram::Set(program.pictureSize, view.pictureSize);
    // The number is wrapped at 65536 because a float holds whole numbers exactly only up to about
    // 16.7 million; beyond that the grain would stop changing on some frames.
    ShaderProgram::Set(program.filmLook, glm::vec4(view.filmLook, static_cast<float>(view.frame % 65536u), 0.0f));
    // With a filter of 0 the variants contain no shadow code, so there is nothing to set.
    if (view.shadowFilter <= 0)
        return;
    ShaderProgram::Set(program.shadowAtlas, ShadowMaps::SHADOW_UNIT);
    ShaderProgram::Set(program.shadowTexel, _shadows->texelSize());
    ShaderProgram::Set(program.shadowTile, _shadows->tileSize());
}

// Draws the world as `camera` sees it into the framebuffer that is bound, and returns what was
// drawn. The order matters: gathering supplies the shadow casters, the shadow maps must be
// finished before surfaces read them, and blended surfaces need the opaque depth already in place.
ScenePass::Stats ScenePass::Draw(const Camera& camera, const glm::ivec2& pictureSize, const QualityLevel& quality,
                                 TextureCache& textures) {
    Stats stats;
    World& world = World::Current();
    // The lower bound keeps a picture without height from dividing by zero.
    const float aspect = static_cast<float>(pictureSize.x) / static_cast<float>(std::max(pictureSize.y, 1));
    const glm::mat4 viewProjection = camera.viewProjectionMatrix(aspect);
    const glm::vec3 cameraPosition = camera.transform().position();
    const Environment environment(RenderSettings::Active());
    const std::vector<const Light*> lights = ActiveLights(world);
    const int maxLights = quality.pixelLightCount;
    // Casters are collected when the quality level allows shadows and at least one active light
    // asks for them. Otherwise the null list passed below lets the gathering drop everything out
    // of view early.
    const bool shadowed = quality.shadowCasters > 0 && std::any_of(lights.begin(), lights.end(),
                                                                   [](const Light* light) { return light->shadows(); });
    std::vector<Drawable> opaque;
    std::vector<Drawable> seeThrough;
    std::vector<ShadowMaps::Caster> casters;
    const Frustum frustum(viewProjection);
    // Must run before GatherModels, which sorts both lists and counts them once the shapes are in.
    Gather(world, frustum, cameraPosition, opaque, seeThrough, shadowed ? &casters : nullptr, stats);
    GatherModels(world, frustum, cameraPosition, opaque, seeThrough, shadowed ? &casters : nullptr, stats);
    PreloadPictures(opaque, seeThrough, textures);
    if (!shadowed)
        _shadows->Clear();
    _shadowingLights = shadowed ? _shadows->Draw(lights, frustum, cameraPosition, quality, casters, *_models) : 0;
    // Follows the quality level and not whether a light casts right now. The filter is part of the
    // program key, so an unshadowed object keeps its program when the last casting light goes out.
    const int shadowFilter = quality.shadowCasters > 0 ? std::clamp(quality.shadowFilter, 1, 3) : 0;
    if (shadowFilter > 0)
        _shadows->Bind();

    // Set after the shadow maps are drawn, so depth, culling and blending start from known values
    // whatever that pass left behind.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // The view points to the local `environment`, so it must not be kept beyond this call.
    const FrameView view{++_frame,     viewProjection,         cameraPosition,
                         &environment, glm::vec2(pictureSize), glm::vec2(quality.vignette, quality.filmGrain),
                         shadowFilter, quality.surfaceMaps};
    // Refilled on each call and shared by both lists. Opaque surfaces come first and nearest
    // first, so close objects get their exact programs before distant ones.
    _programBuildsLeft = PROGRAM_BUILDS_PER_FRAME;
    const int builtBefore = _programsBuilt;
    for (const Drawable& drawable : opaque)
        DrawMesh(drawable, view, lights, maxLights, textures, stats);
    // See-through surfaces blend over what is behind them and hide nothing.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so opaque surfaces in front hide the see-through ones; only the
    // writing stops.
    glDepthMask(GL_FALSE);
    for (const Drawable& drawable : seeThrough)
        DrawMesh(drawable, view, lights, maxLights, textures, stats);

    stats.programsBuilt = _programsBuilt - builtBefore;
    // DrawSprites sets just the matrix and colour of each sprite, so the program must be current
    // and hold the frame's values before it is called.
    SetFrameUniforms(*_sprite, view);
    stats.spritesDrawn = DrawSprites(camera, world.FindObjectsOfType<SpriteRenderer>(), textures);

    // Puts back the state that other passes would trip over: glClear leaves depth alone while
    // depth writing is off, and counter-clockwise fronts are GL's default. Depth testing stays
    // enabled on return.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    return stats;
}

// Collects the pictures that the gathered shapes need but the cache lacks, and hands them over in
// one batch. A picture shared by several shapes may be listed more than once.
void ScenePass::PreloadPictures(const std::vector<Drawable>& opaque, const std::vector<Drawable>& seeThrough,
                                TextureCache& textures) {
    std::vector<std::pair<std::string, TextureCache::Use>> missing;
    for (const std::vector<Drawable>* drawables : {&opaque, &seeThrough})
        for (const Drawable& drawable : *drawables) {
            // Model parts get their pictures through the model pass.
            if (drawable.part)
                continue;
            const Material& material = MaterialOf(drawable);
            // The same two choices that DrawMesh makes. If they differed, the preloaded picture
            // would not be the one asked for while drawing.
            const SurfacePictures pictures = PicturesOf(material, SurfaceOf(material));
            for (const auto& [name, use] : {pictures.colour, pictures.surfaceMaps})
                if (!textures.Has(*name, use))
                    missing.emplace_back(*name, use);
        }
    if (!missing.empty())
        textures.Preload(missing);
}

// Run once per frame; PlaceDrawable then selects from this list for each surface.
std::vector<const Light*> ScenePass::ActiveLights(World& world) {
    std::vector<const Light*> lights;
    for (const Light* light : world.FindObjectsOfType<Light>())
        if (light->isActiveAndEnabled())
            lights.push_back(light);
    return lights;
}

// Turns the enabled mesh renderers into drawables, and into shadow casters when `casters` is not
// null. Shapes out of view are left out of the lists but may still cast.
void ScenePass::Gather(World& world, const Frustum& frustum, const glm::vec3& cameraPosition,
                       std::vector<Drawable>& opaque, std::vector<Drawable>& seeThrough,
                       std::vector<ShadowMaps::Caster>* casters, Stats& stats) {
    for (const MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>()) {
        const Mesh* mesh = renderer->isActiveAndEnabled() ? renderer->meshData() : nullptr;
        if (!mesh)
            continue;
        const Transform& transform = renderer->transform();
        const glm::mat4 model = transform.localToWorldMatrix();
        const glm::vec3 scale = transform.lossyScale();
        // The sphere is moved with its centre and grown by the largest scale, so it covers the
        // shape however it is stretched: radius 1 at scale (1, 3, 2) gives 3. Absolute values are
        // taken because mirrored objects have negative scales.
        const glm::vec3 center = glm::vec3(model * glm::vec4(mesh->boundsCenter(), 1.0f));
        const glm::vec3 size = glm::abs(scale);
        const float radius = mesh->boundsRadius() * std::max({size.x, size.y, size.z});
        const Material* material = renderer->drawnMaterial();
        // See-through and dissolving surfaces let light through.
        if (casters &&
            (!material || (material->color().a >= 1.0f && material->GetFloat(Material::DISSOLVE_PARAMETER) <= 0.0f)))
            casters->push_back({&Upload(*mesh), nullptr, -1, model, center, radius});
        // Tested after the caster was added: an object out of view can still throw its shadow into
        // view.
        if (!frustum.Intersects(center, radius)) {
            ++stats.meshesCulled;
            continue;
        }
        const Drawable drawable{mesh,
                                nullptr,
                                material,
                                model,
                                scale,
                                center,
                                radius,
                                glm::length(center - cameraPosition),
                                WorldHalfExtent(model, (mesh->boundsMax() - mesh->boundsMin()) * 0.5f),
                                renderer->receiveShadows()};
        (material && material->color().a < 1.0f ? seeThrough : opaque).push_back(drawable);
    }
}

// Does for model parts what Gather does for shapes, then sorts both lists, shapes included.
void ScenePass::GatherModels(World& world, const Frustum& frustum, const glm::vec3& cameraPosition,
                             std::vector<Drawable>& opaque, std::vector<Drawable>& seeThrough,
                             std::vector<ShadowMaps::Caster>* casters, Stats& stats) {
    // Shadows need the parts out of view too: a figure behind the camera still throws its shadow ahead.
    _models->Gather(world, casters ? nullptr : &frustum, _parts, stats.meshesCulled);
    // The skins' joint matrices must be on the graphics card before the shadow maps or the picture
    // draw a skinned part.
    _models->UploadPalettes();
    for (const ModelPass::Part& part : _parts) {
        if (casters && !part.seeThrough)
            AddCaster(part, *casters);
        // When shadows are wanted the model pass was given no frustum, so parts out of view are
        // dropped and counted here. Without shadows it has done both itself.
        if (casters && !frustum.Intersects(part.center, part.radius)) {
            ++stats.meshesCulled;
            continue;
        }
        // A posed skin is only known by its sphere.
        const glm::vec3 halfExtent =
            part.palette >= 0
                ? glm::vec3(part.radius)
                : WorldHalfExtent(part.world, (part.primitive->boundsMax() - part.primitive->boundsMin()) * 0.5f);
        // Keeps the address of an element of `_parts`, so that list must not be gathered again
        // before the drawing is done.
        const Drawable drawable{nullptr,    &part,       nullptr,     part.world,
                                part.scale, part.center, part.radius, glm::length(part.center - cameraPosition),
                                halfExtent, true};
        (part.seeThrough ? seeThrough : opaque).push_back(drawable);
    }
    // Nearest first lets the depth test skip hidden pixels; see-through ones farthest first so they blend right.
    std::sort(opaque.begin(), opaque.end(),
              [](const Drawable& a, const Drawable& b) { return a.distance < b.distance; });
    std::sort(seeThrough.begin(), seeThrough.end(),
              [](const Drawable& a, const Drawable& b) { return a.distance > b.distance; });
    // Counts the shapes from Gather as well, since both lists already hold them.
    stats.meshesDrawn = static_cast<int>(opaque.size() + seeThrough.size());
}

// Adds a model part to the shadow casters. For a cut-out part it passes on the picture, alpha and
// cutoff, so that the shadow can have the same holes; a cutoff below 0 marks a part that is not
// cut out.
void ScenePass::AddCaster(const ModelPass::Part& part, std::vector<ShadowMaps::Caster>& casters) {
    ShadowMaps::Caster caster{nullptr, part.primitive, part.palette, part.world, part.center, part.radius};
    if (part.alphaCutoff >= 0.0f && part.material) {
        caster.alpha = part.material->baseColorFactor.a;
        caster.alphaCutoff = part.alphaCutoff;
        caster.cutoutPicture = part.model->ImageTexture(part.material->baseColorTexture.image, false);
        // Without a picture the part is cut out whole, or not at all.
        if (!caster.cutoutPicture && caster.alpha < caster.alphaCutoff)
            return;
    }
    casters.push_back(caster);
}

ScenePass::Program* ScenePass::PlaceDrawable(const Drawable& drawable, const Maps& maps, const FrameView& view,
                                             const std::vector<const Light*>& lights, int maxLights, Stats& stats) {
    std::vector<const Light*> chosen = LightSelector::Select(
        lights, {drawable.center, drawable.radius, drawable.halfExtent}, std::clamp(maxLights, 0, MAX_LIGHTS));
    // The casting lights go first: the program tests shadows for its first few lights only, and only for as many as
    // cast on this object. A software rasteriser runs a test it could skip all the same, on every pixel.
    const auto casting = [this](const Light* light) { return _shadows->ShadowOf(*light).row >= 0.0f; };
    // The partition is stable, so within each group the selector's order is kept. Chosen lights A
    // (plain), B and C (casting) become B, C, A, and two of them are tested for shadows.
    const auto firstPlain = std::stable_partition(chosen.begin(), chosen.end(), casting);
    const int shadowed =
        view.shadowFilter > 0 && drawable.receivesShadows ? static_cast<int>(firstPlain - chosen.begin()) : 0;
    const bool filmLook = view.filmLook.x > 0.0f || view.filmLook.y > 0.0f;
    const int mostLights = std::clamp(maxLights, 0, MAX_LIGHTS);
    // Maps are read when the quality level allows them and the surface can have them; either one
    // switches them off in the program.
    const bool surfaceMaps = view.surfaceMaps && maps.surfaceMaps;
    Program* program =
        LitProgramFor({LightSlots(static_cast<int>(chosen.size()), mostLights), maps.surface, shadowed,
                       view.shadowFilter, surfaceMaps, filmLook, maps.emissionMap, maps.cutout},
                      {mostLights, maps.surface, view.shadowFilter > 0 ? std::min(mostLights, _shadowingLights) : 0,
                       view.shadowFilter, surfaceMaps, filmLook, maps.emissionMap, maps.cutout},
                      stats);
    if (!program)
        return nullptr;
    // Must come before the calls below: they take just a location, so they act on whichever
    // program is current.
    SetFrameUniforms(*program, view);
    // Clockwise fronts, as the world winds them; a mirrored object (negative scale) turns them around.
    glFrontFace(glm::determinant(glm::mat3(drawable.model)) < 0.0f ? GL_CCW : GL_CW);
    ShaderProgram::Set(program->model, drawable.model);
    // The inverse transpose keeps normals at right angles to a surface under uneven scale. At
    // scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), which is still square to the
    // stretched edge (2, -1, 0).
    ShaderProgram::Set(program->normalMatrix, glm::transpose(glm::inverse(glm::mat3(drawable.model))));
    ShaderProgram::Set(program->noiseScale, drawable.scale);
    SetLights(*program, chosen);
    return program;
}

// Draws one gathered surface. Model parts are passed on to DrawModelPart; a built-in shape gets
// its material set here, between PlaceDrawable and the draw itself.
void ScenePass::DrawMesh(const Drawable& drawable, const FrameView& view, const std::vector<const Light*>& lights,
                         int maxLights, TextureCache& textures, Stats& stats) {
    if (drawable.part) {
        DrawModelPart(drawable, view, lights, maxLights, textures, stats);
        return;
    }
    const Material& material = MaterialOf(drawable);
    const Surface surface = SurfaceOf(material);
    // Shapes claim surface maps even when the kind has none. Unlit plain shapes without film look
    // or shadow filter then share the key of the program built in Create, as long as the quality
    // level has surface maps on.
    Program* program = PlaceDrawable(drawable, {surface, true, false, false}, view, lights, maxLights, stats);
    if (!program)
        return;
    ShaderProgram::Set(program->color, material.color());
    ShaderProgram::Set(program->emission, Rgb(material.emission()));
    ShaderProgram::Set(program->dissolve, material.GetFloat(Material::DISSOLVE_PARAMETER));
    const SurfacePictures pictures = PicturesOf(material, surface);
    textures.Get(*pictures.colour.first, pictures.colour.second).Bind(0);
    if (surface == Surface::Tiled)
        SetTiledSurface(*program, material, pictures, textures);
    Upload(*drawable.mesh).Draw();
    // The surface maps were bound to another unit, so unit 0 is made active again for what
    // follows.
    if (surface == Surface::Tiled)
        glActiveTexture(GL_TEXTURE0);
}

// Shapes without a material share one default-made one, so the rest of the code need not test for
// null.
const Material& ScenePass::MaterialOf(const Drawable& drawable) {
    static const Material plain;
    return drawable.material ? *drawable.material : plain;
}

// Dissolving wins over tiling, so a tiled wall changes program as soon as its dissolve value rises
// above 0.
ScenePass::Surface ScenePass::SurfaceOf(const Material& material) {
    // A dissolving surface keeps to its own program: it fades out too fast for its textures to be missed.
    if (material.GetFloat(Material::DISSOLVE_PARAMETER) > 0.0f)
        return Surface::Dissolving;
    return material.tiled() ? Surface::Tiled : Surface::Plain;
}

// Names the colour picture and the surface maps of a material, each with the way it is to be
// loaded. The result holds pointers to the material's own strings, so it is valid while the
// material lives unchanged.
ScenePass::SurfacePictures ScenePass::PicturesOf(const Material& material, Surface surface) {
    static const std::string none;
    using Use = TextureCache::Use;
    if (surface != Surface::Tiled)
        return {{&material.texture(), Use::Picture}, {&none, Use::SurfaceMaps}};
    // A material can be of the tiled kind with a tile size of 0. It then uses the shape's own
    // picture coordinates and is loaded as an ordinary picture.
    const bool tiled = material.tileSize() > 0.0f;
    return {{&material.texture(), tiled ? Use::TiledColour : Use::Picture},
            {&material.surfaceMapsName(), tiled ? Use::TiledSurfaceMaps : Use::SurfaceMaps}};
}

void ScenePass::SetTiledSurface(const Program& program, const Material& material, const SurfacePictures& pictures,
                                TextureCache& textures) const {
    // A scale of 0 turns normal mapping off in the shader. The maps are bound all the same,
    // because the roughness is read from their alpha channel whether or not there is a normal map.
    const bool normalMapped = material.tileSize() > 0.0f && !material.normalMap().empty();
    textures.Get(*pictures.surfaceMaps.first, pictures.surfaceMaps.second).Bind(ModelPass::NORMAL_UNIT);
    ShaderProgram::Set(program.tileSize, material.tileSize());
    ShaderProgram::Set(program.surface.normalScale, normalMapped ? material.normalScale() : 0.0f);
    ShaderProgram::Set(program.surface.metalRough, glm::vec2(material.metallic(), material.roughness()));
}

// Draws one part of a model. The steps match DrawMesh, with the material bound by the model pass
// and, for a skin, its pose.
void ScenePass::DrawModelPart(const Drawable& drawable, const FrameView& view, const std::vector<const Light*>& lights,
                              int maxLights, TextureCache& textures, Stats& stats) {
    const ModelPass::Part& part = *drawable.part;
    // A negative palette index marks a part that is not skinned.
    const bool skinned = part.palette >= 0;
    const ModelPass::Maps maps = ModelPass::MapsOf(part);
    // One flag stands for the normal and metal-roughness maps together, since the shader includes
    // or leaves out both; the uniforms tell which of them the material really has.
    Program* program = PlaceDrawable(drawable,
                                     {skinned ? Surface::SkinnedModel : Surface::Model, maps.normal || maps.metalRough,
                                      maps.emission, part.alphaCutoff >= 0.0f},
                                     view, lights, maxLights, stats);
    if (!program)
        return;
    ModelPass::BindMaterial(part, maps, program->surface, textures);
    ShaderProgram::Set(program->alphaCutoff, part.alphaCutoff);
    if (skinned)
        _models->BindPalette(part.palette);
    // Both sides are drawn for such parts, and the shader turns the normal around on back faces so
    // that they are lit from their own side. Culling comes back on straight after, as the next
    // drawable relies on it.
    if (part.doubleSided)
        glDisable(GL_CULL_FACE);
    part.primitive->Draw();
    if (part.doubleSided)
        glEnable(GL_CULL_FACE);
    // The other passes draw with the first texture unit.
    glActiveTexture(GL_TEXTURE0);
}

// Packs the chosen lights into the arrays of the current program. Casting lights must come first,
// as PlaceDrawable orders them, because the shader tests shadows for its first few entries only.
void ScenePass::SetLights(const Program& program, const std::vector<const Light*>& lights) const {
    std::array<glm::vec4, MAX_LIGHTS> positionRange{};
    std::array<glm::vec4, MAX_LIGHTS> color{};
    std::array<glm::vec4, MAX_LIGHTS> spot{};
    std::array<float, MAX_LIGHTS> spotInner{};
    const int count = static_cast<int>(std::min(lights.size(), static_cast<std::size_t>(MAX_LIGHTS)));
    // Slots beyond the object's lights (a stand-in program's) give no light and cast nothing.
    std::array<glm::vec4, MAX_LIGHTS> shadow;
    // A negative row tells the shader that the light has no shadow map.
    shadow.fill(glm::vec4(-1.0f, 0.0f, 0.0f, 0.0f));
    std::array<glm::mat4, MAX_LIGHTS> shadowMatrix{};
    // Covers the program's slots and at least the object's lights. One light in a program with 4
    // slots leaves entries 1 to 3 to be filled with dark ones, or the loop would read a previous
    // object's lights.
    const int slots = std::clamp(program.lightSlots, count, MAX_LIGHTS);
    for (int i = count; i < slots; ++i) {
        // The colour stays black, so the slot adds nothing. The range of 1 keeps the shader's
        // division by the squared range from being one by zero.
        positionRange[i] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        spotInner[i] = 1e-4f;
    }
    int shadowed = 0;
    for (int i = 0; i < count; ++i) {
        const Light& light = *lights[static_cast<std::size_t>(i)];
        const ShadowMaps::LightShadow cast = _shadows->ShadowOf(light);
        shadow[i] = glm::vec4(cast.row, cast.texelPerMetre, cast.faceDepth);
        shadowMatrix[i] = cast.spotViewProjection;
        // Ends as the position of the last casting light plus one. With the casting lights in
        // front, that is also their number.
        if (cast.row >= 0.0f)
            shadowed = i + 1;
        const Transform& pose = light.transform();
        // The shader divides by the squared range, so a range of 0 is lifted to a millimetre.
        positionRange[i] = glm::vec4(pose.position(), std::max(light.range(), 1e-3f));
        color[i] = glm::vec4(Rgb(light.color()) * light.intensity(), light.type() == Light::Type::Spot ? 1.0f : 0.0f);
        // The light's angle spans the whole cone, while the shader compares cosines of half of it:
        // 60 degrees gives cos 30, or 0.87. A wider angle has a smaller cosine, so the inner cone
        // has the larger value, and the edge fades between the two.
        const float outer = std::cos(glm::radians(std::clamp(light.spotAngle(), 0.1f, 179.0f)) * 0.5f);
        const float inner = std::cos(glm::radians(std::clamp(light.innerSpotAngle(), 0.0f, 179.0f)) * 0.5f);
        spot[i] = glm::vec4(pose.forward(), outer);
        // The soft edge needs the inner cone inside the outer one.
        spotInner[i] = std::max(inner, outer + 1e-4f);
    }
    // A program without lights has a loop that never runs, so its arrays need no values.
    if (slots == 0)
        return;
    ShaderProgram::SetArray(program.lightPositionRange, positionRange.data(), slots);
    ShaderProgram::SetArray(program.lightColor, color.data(), slots);
    ShaderProgram::SetArray(program.lightSpot, spot.data(), slots);
    ShaderProgram::SetArray(program.lightSpotInner, spotInner.data(), slots);
    ShaderProgram::SetArray(program.lightShadow, shadow.data(), slots);
    // Matrices are sent up to the last casting light, as those behind it are not read.
    if (shadowed > 0)
        ShaderProgram::SetArray(program.lightShadowMatrix, shadowMatrix.data(), shadowed);
}

// Draws the enabled, not fully transparent sprites over the finished surfaces and returns how many
// there were. The sprite program must already be current with the frame's values set.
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
        // A sprite that faces the camera takes the camera's rotation, so it lies parallel to the
        // picture and does not turn towards the camera's position. The order is scale, then turn,
        // then move.
        const glm::mat4 model = glm::translate(glm::mat4(1.0f), pose.position()) *
                                glm::mat4_cast(sprite->faceCamera() ? cameraRotation : pose.rotation()) *
                                glm::scale(glm::mat4(1.0f), scale);
        placed.push_back({sprite, model, glm::length(pose.position() - cameraPosition)});
    }
    // Farthest first, since each sprite blends over what is already there. Sprites are sorted
    // among themselves and drawn after the see-through surfaces.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.distance > b.distance; });
    // Without culling, sprites show from both sides and also when a negative scale mirrors them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    const GpuMesh& quad = Upload(*PrimitiveMesh::Find("quad"));
    for (const Placed& sprite : placed) {
        // The other inputs of the vertex shader, such as the normal matrix, are left unset because
        // the sprite's fragment shader does not use their results.
        ShaderProgram::Set(_sprite->model, sprite.model);
        ShaderProgram::Set(_sprite->color, sprite.sprite->color());
        textures.Get(sprite.sprite->sprite()).Bind(0);
        quad.Draw();
    }
    return static_cast<int>(placed.size());
}

} // namespace Engine
