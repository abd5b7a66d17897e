/*
 * Draws the depth seen from the nearest casting lights into one shared texture, the atlas, and
 * keeps what is needed to read it back. Draw chooses the lights, gives each a row of tiles, and
 * has DrawTile fill those the camera could read. Each tile's fingerprint lasts from frame to
 * frame, so a tile whose light and casters have not changed is not drawn again. The per-light
 * records are rebuilt at every Draw, so ShadowOf, the size getters and Bind are meant to be used
 * after it, in the same frame.
 */
#include "render/ShadowMaps.h"

#include "core/Debug.h"
#include "core/Transform.h"
#include "data/ModelSkin.h"
#include "render/Frustum.h"
#include "render/GpuMesh.h"
#include "render/GpuModelPrimitive.h"
#include "render/Light.h"
#include "render/ModelPass.h"
#include "render/QualityLevel.h"
#include "render/ShaderProgram.h"
#include "render/Texture.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace Engine {

namespace {

// Has no #version line of its own: BuildDepth puts it in front with the switches. A skinned vertex
// is first moved by the weighted sum of its four joints' matrices, then by the same matrix a rigid
// one uses.
constexpr const char* DEPTH_VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPosition;
#if CUTOUT
layout(location = 2) in vec2 aUv;
out vec2 vUv;
#endif
#if SKINNED
layout(location = 4) in uvec4 aJoints;
layout(location = 5) in vec4 aWeights;
layout(std140) uniform JointPalette {
    mat4 uJoints[MAX_JOINTS];
};
#endif
uniform mat4 uModelViewProjection;
void main() {
    vec4 local = vec4(aPosition, 1.0);
#if SKINNED
    local = (aWeights.x * uJoints[aJoints.x] + aWeights.y * uJoints[aJoints.y] +
             aWeights.z * uJoints[aJoints.z] + aWeights.w * uJoints[aJoints.w]) * local;
#endif
    gl_Position = uModelViewProjection * local;
#if CUTOUT
    vUv = aUv;
#endif
}
)";

// Writes no colour, as only depth is kept. In the cut-out form a discarded pixel leaves no depth
// either, so light passes through the holes.
constexpr const char* DEPTH_FRAGMENT_SHADER = R"(
#if CUTOUT
in vec2 vUv;
uniform sampler2D uPicture;
uniform float uAlpha;
uniform float uAlphaCutoff;
#endif
void main() {
#if CUTOUT
    if (uAlpha * texture(uPicture, vUv).a < uAlphaCutoff)
        discard;
#endif
}
)";

// A point light's faces look a little wider than a quarter turn, so that the filter's reads near a face's edge
// still find drawn depth.
constexpr float FACE_FIELD_OF_VIEW = 95.0f;
// Nearer than this to the light nothing casts: depth precision is spent where shadows are seen.
constexpr float NEAR_PLANE = 0.1f;
// Slope-scaled lift of the drawn depth, against surfaces shadowing themselves.
constexpr float SLOPE_OFFSET = 2.0f;
// Counted in the smallest depth steps the buffer can tell apart, and added to the slope-scaled
// part. It also lifts surfaces that face the light squarely, where the slope is zero.
constexpr float CONSTANT_OFFSET = 4.0f;

// A tile fingerprinted so is drawn again at the next frame.
constexpr std::uint64_t NEVER_KEPT = 0;

struct Face {
    glm::vec3 forward;
    glm::vec3 up;
};

// The place in this list is the tile's column in the atlas row: +X, -X, +Y, -Y, +Z, -Z. The two
// vertical faces need an up along Z, since an up parallel to the view direction gives no valid
// view matrix.
const std::array<Face, ShadowMaps::POINT_FACES> FACES = {{
    {{1, 0, 0}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, -1}},
    {{0, -1, 0}, {0, 0, 1}},
    {{0, 0, 1}, {0, 1, 0}},
    {{0, 0, -1}, {0, 1, 0}},
}};

// One source serves four programs, picked by the two switches. The joint block exists only in the
// skinned forms, so only those are tied to the palette's binding point.
std::unique_ptr<ShaderProgram> BuildDepth(bool skinned, bool cutout, std::string& error) {
    const std::string header =
        fmt::format("#version 330 core\n#define SKINNED {}\n#define CUTOUT {}\n#define MAX_JOINTS {}\n",
                    skinned ? 1 : 0, cutout ? 1 : 0, ModelSkin::MAX_JOINTS);
    auto program =
        ShaderProgram::Build(fmt::format("shadow depth{}{}", skinned ? " (skinned)" : "", cutout ? " (cut out)" : ""),
                             header + DEPTH_VERTEX_SHADER, header + DEPTH_FRAGMENT_SHADER, error);
    if (program && skinned)
        program->BindUniformBlock("JointPalette", ModelPass::PALETTE_BINDING);
    return program;
}

// In degrees, across the whole tile. A spot gets four degrees more than its cone, so that filter
// reads at the cone's rim still land on drawn depth: 60 becomes 64. The clamp keeps the
// projection's tangent finite, so 178 becomes 170.
float FieldOfView(const Light& light) {
    if (light.type() == Light::Type::Point)
        return FACE_FIELD_OF_VIEW;
    return std::clamp(light.spotAngle() + 4.0f, 5.0f, 170.0f);
}

} // namespace

// Only the two solid programs must build for shadows to work at all; the cut-out ones wait until
// Depth is first asked for them. The skinned one is not tried after a failure, so `error` keeps
// the first cause.
std::unique_ptr<ShadowMaps> ShadowMaps::Create(std::string& error) {
    auto rigid = BuildDepth(false, false, error);
    auto skinned = rigid ? BuildDepth(true, false, error) : nullptr;
    if (!skinned)
        return nullptr;
    return std::unique_ptr<ShadowMaps>(new ShadowMaps(std::move(rigid), std::move(skinned)));
}

// Looks the uniforms up once, so that drawing does not search by name. The sampler is pointed at
// unit 0 here for good, which needs the program in use; DrawTile binds the picture to that unit.
ShadowMaps::DepthProgram ShadowMaps::Located(std::unique_ptr<ShaderProgram> shader) {
    DepthProgram program;
    program.modelViewProjection = shader->Location("uModelViewProjection");
    program.alpha = shader->Location("uAlpha");
    program.alphaCutoff = shader->Location("uAlphaCutoff");
    if (const int picture = shader->Location("uPicture"); picture >= 0) {
        shader->Use();
        ShaderProgram::Set(picture, 0);
    }
    program.shader = std::move(shader);
    return program;
}

// Slots follow Depth's numbering: 2 for skinned plus 1 for cut out. Slots 1 and 3 start empty. The
// framebuffer gets its depth texture later, in EnsureAtlas.
ShadowMaps::ShadowMaps(std::unique_ptr<ShaderProgram> rigid, std::unique_ptr<ShaderProgram> skinned) {
    _depthPrograms[0] = Located(std::move(rigid));
    _depthPrograms[2] = Located(std::move(skinned));
    glGenFramebuffers(1, &_framebuffer);
}

// Builds a program on first use and keeps it. Null means that this kind failed to build, now or
// earlier, and the caller has to leave the caster out.
ShadowMaps::DepthProgram* ShadowMaps::Depth(bool skinned, bool cutout) {
    const std::size_t slot = (skinned ? 2 : 0) + (cutout ? 1 : 0);
    DepthProgram& program = _depthPrograms[slot];
    if (!program.shader && !_depthFailed[slot]) {
        std::string error;
        if (auto built = BuildDepth(skinned, cutout, error))
            program = Located(std::move(built));
        else {
            // Once: the same fault would otherwise fill the log every frame.
            _depthFailed[slot] = true;
            Debug::LogError(error);
        }
    }
    return program.shader ? &program : nullptr;
}

ShadowMaps::~ShadowMaps() {
    glDeleteTextures(1, &_depth);
    glDeleteFramebuffers(1, &_framebuffer);
}

// Makes the texture anew only when its size changes. At a resolution of 1024 with two casters it
// is 6144 by 2048. The width alone fixes the resolution, so an equal size means equal tiles too.
void ShadowMaps::EnsureAtlas(int casters, int resolution) {
    // One row of six tiles per casting light: room for a point light's faces.
    const glm::ivec2 size(POINT_FACES * resolution, std::max(casters, 1) * resolution);
    if (_depth && size == _atlasSize)
        return;
    _atlasSize = size;
    _resolution = resolution;
    // The new texture holds no drawn depth, so no fingerprint from the old one may match.
    _drawnFrom.assign(static_cast<std::size_t>(MAX_TILES), NEVER_KEPT);
    glDeleteTextures(1, &_depth);
    glGenTextures(1, &_depth);
    glBindTexture(GL_TEXTURE_2D, _depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size.x, size.y, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    // Linear filtering of a comparison averages four neighbouring tests: a smoother edge for the same read.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A shader's read returns the outcome of a test instead of a depth: lit where the tested depth
    // is no farther than the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GLint previous = 0;
    // This can run in the middle of a frame, so the caller's framebuffer is noted and bound again
    // below.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
    // There is no colour attachment, and the framebuffer is complete only if none is expected.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// Picks at most `count` lights, nearest to the camera first. A light qualifies if it casts, gives
// some light in its brightest channel, and the sphere of its range meets the view.
std::vector<const Light*> ShadowMaps::Choose(const std::vector<const Light*>& lights, const Frustum& view,
                                             const glm::vec3& cameraPosition, int count) {
    struct Candidate {
        const Light* light;
        float distance;
    };
    std::vector<Candidate> candidates;
    for (const Light* light : lights) {
        const float strength = light->intensity() * std::max({light->color().r, light->color().g, light->color().b});
        const glm::vec3 position = light->transform().position();
        if (light->shadows() && strength > 0.0f && light->range() > 0.0f && view.Intersects(position, light->range()))
            candidates.push_back({light, glm::length(position - cameraPosition)});
    }
    // Stable, so lights at equal distance keep the order they came in. A light that changed rows
    // would have its tiles drawn again.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    std::vector<const Light*> chosen;
    for (std::size_t i = 0; i < candidates.size() && static_cast<int>(i) < count; ++i)
        chosen.push_back(candidates[i].light);
    return chosen;
}

// Gives one tile for a spot and six for a point light, in the order of FACES. A point light's
// faces follow the world's axes, so turning the light changes nothing.
std::vector<ShadowMaps::Tile> ShadowMaps::TilesOf(const Light& light) {
    const Transform& pose = light.transform();
    const glm::vec3 position = pose.position();
    // The far plane has to lie beyond the near one, or the projection would divide by zero.
    const float range = std::max(light.range(), NEAR_PLANE * 2.0f);
    // Depth runs from -1 to 1 and is not linear. With a range of 10, a point z ahead gets about
    // 1.0202 - 0.2020 / z: -1 at 0.1 and 1 at 10. Draw records these two factors as faceDepth.
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(FieldOfView(light)), 1.0f, NEAR_PLANE, range);
    std::vector<Tile> tiles;
    if (light.type() == Light::Type::Spot) {
        // Any up will do unless it lies along the beam.
        const glm::vec3 forward = pose.forward();
        const glm::vec3 up = std::abs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        tiles.push_back({projection * glm::lookAtLH(position, position + forward, up), position, range});
        return tiles;
    }
    for (const Face& face : FACES)
        tiles.push_back({projection * glm::lookAtLH(position, position + face.forward, face.up), position, range});
    return tiles;
}

// Leaves the atlas and its fingerprints alone, so tiles can still be reused at the next Draw.
void ShadowMaps::Clear() {
    _shadows.clear();
    _castersDrawn = 0;
}

// Returns how many lights cast. With none, it returns before touching any GL state, and ShadowOf
// then gives every light the default record.
int ShadowMaps::Draw(const std::vector<const Light*>& lights, const Frustum& view, const glm::vec3& cameraPosition,
                     const QualityLevel& quality, const std::vector<Caster>& casters, const ModelPass& models) {
    Clear();
    const int count = std::clamp(quality.shadowCasters, 0, QualityLevels::MAX_SHADOW_CASTERS);
    const std::vector<const Light*> chosen = Choose(lights, view, cameraPosition, count);
    if (chosen.empty())
        return 0;
    // Sized for the quality level's limit, not for the lights chosen now. Otherwise the atlas
    // would be remade, and its kept tiles lost, whenever a light came into or went out of view.
    EnsureAtlas(count, quality.shadowResolution);

    GLint previousFramebuffer = 0;
    std::array<GLint, 4> previousViewport{};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, previousViewport.data());
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // Clearing depth obeys this mask as drawing does.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both sides cast: thin walls and floors made of planes have no back to them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(SLOPE_OFFSET, CONSTANT_OFFSET);

    for (std::size_t row = 0; row < chosen.size(); ++row) {
        const Light& light = *chosen[row];
        // Tiles are numbered along the rows, so row 1 starts at tile 6.
        const int first = static_cast<int>(row) * POINT_FACES;
        const float halfAngle = glm::radians(FieldOfView(light)) * 0.5f;
        const std::vector<Tile> tiles = TilesOf(light);
        const float far = tiles.front().range;
        LightShadow& shadow = _shadows[&light];
        shadow.row = static_cast<float>(row);
        // A tile spans 2 * tan(halfAngle) metres at one metre from the light. For a point light's
        // 95 degrees and 1024 texels that makes about 0.0021 metres per texel, growing in step
        // with distance.
        shadow.texelPerMetre = 2.0f * std::tan(halfAngle) / static_cast<float>(_resolution);
        // As the perspective the faces are drawn with: depth runs from -1 at the near plane to 1 at the light's range.
        shadow.faceDepth = {(far + NEAR_PLANE) / (far - NEAR_PLANE), 2.0f * far * NEAR_PLANE / (far - NEAR_PLANE)};
        // For a spot this is its only tile; for a point light it is just the +X face. A spot
        // leaves the other five tiles of its row untouched, with fingerprints that still match
        // what they hold.
        shadow.spotViewProjection = tiles.front().viewProjection;
        for (std::size_t face = 0; face < tiles.size(); ++face)
            DrawTile(tiles[face], first + static_cast<int>(face), view, casters, models);
    }
    // The rows of lights that do not cast now are drawn afresh when one casts there again.
    std::fill(_drawnFrom.begin() + static_cast<std::ptrdiff_t>(chosen.size()) * POINT_FACES, _drawnFrom.end(),
              NEVER_KEPT);

    // DrawTile turns the scissor test on and leaves it on. Only the framebuffer and viewport
    // return to what they were; culling ends up on, and depth testing and writing stay on.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    return static_cast<int>(chosen.size());
}

// Equal results are taken to mean equal depths, so the tile can be kept. The casters are hashed in
// turn, so their order counts as well.
std::uint64_t ShadowMaps::Fingerprint(const Tile& tile, const std::vector<const Caster*>& shown) {
    // FNV-1a over the bytes of what decides the tile's depths.
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    // This matrix carries the light's place, direction, angle and range, so a change in one of
    // them redraws the tile.
    add(&tile.viewProjection, sizeof(tile.viewProjection));
    for (const Caster* caster : shown) {
        // A posed figure's shape lives in its joint palette, which changes as it moves.
        if (caster->palette >= 0)
            return NEVER_KEPT;
        add(&caster->mesh, sizeof(caster->mesh));
        add(&caster->primitive, sizeof(caster->primitive));
        add(&caster->model, sizeof(caster->model));
    }
    // Zero is reserved for NEVER_KEPT, so a hash that happens to be zero is moved to 1.
    return hash == NEVER_KEPT ? 1 : hash;
}

// Brings one tile up to date: skips it if unseen, keeps it if unchanged, else clears and redraws
// it. `index` counts along rows of six, so tile 8 is column 2 of row 1, with its corner at (2048,
// 1024) for a resolution of 1024.
void ShadowMaps::DrawTile(const Tile& tile, int index, const Frustum& view, const std::vector<Caster>& casters,
                          const ModelPass& models) {
    const glm::ivec2 corner((index % POINT_FACES) * _resolution, (index / POINT_FACES) * _resolution);
    const auto slot = static_cast<std::size_t>(index);

    const Frustum seen(tile.viewProjection);
    std::uint64_t& drawnFrom = _drawnFrom[slot];
    // Nothing the camera sees lies in this face: it is never read this frame.
    if (!seen.Overlaps(view)) {
        drawnFrom = NEVER_KEPT;
        return;
    }
    // A caster is kept if the light lies outside its bounding sphere and the sphere reaches into
    // the light's range. With a range of 10, one of radius 1 at distance 10.5 counts, since its
    // near side is at 9.5; at distance 0.5 it is left out.
    std::vector<const Caster*> shown;
    for (const Caster& caster : casters) {
        const float distance = glm::length(caster.center - tile.lightPosition);
        // What holds the light (its bulb, its shade) would otherwise darken everything around it.
        if (distance >= caster.radius && distance - caster.radius < tile.range &&
            seen.Intersects(caster.center, caster.radius))
            shown.push_back(&caster);
    }
    const std::uint64_t fingerprint = Fingerprint(tile, shown);
    // The first test matters: a tile with a posed figure gets NEVER_KEPT each time, and would
    // otherwise match its own last mark and stay frozen.
    if (fingerprint != NEVER_KEPT && fingerprint == drawnFrom)
        return;
    drawnFrom = fingerprint;
    glViewport(corner.x, corner.y, _resolution, _resolution);
    // glClear ignores the viewport but obeys the scissor. Without it, clearing one tile would wipe
    // the whole atlas, including tiles kept from earlier frames. A tile with no casters is still
    // cleared, so old shadows vanish.
    glEnable(GL_SCISSOR_TEST);
    glScissor(corner.x, corner.y, _resolution, _resolution);
    glClear(GL_DEPTH_BUFFER_BIT);
    for (const Caster* each : shown) {
        const Caster& caster = *each;
        // Counts draws, not objects: a caster in three faces adds three, and a kept tile adds
        // none.
        ++_castersDrawn;
        // Only model primitives are skinned; a caster with a mesh is drawn rigid. A negative
        // cut-off means solid, even with a picture.
        const bool skinned = !caster.mesh && caster.palette >= 0;
        const bool cutout = caster.cutoutPicture && caster.alphaCutoff >= 0.0f;
        DepthProgram* program = Depth(skinned, cutout);
        if (!program)
            continue;
        program->shader->Use();
        ShaderProgram::Set(program->modelViewProjection, tile.viewProjection * caster.model);
        if (cutout) {
            ShaderProgram::Set(program->alpha, caster.alpha);
            ShaderProgram::Set(program->alphaCutoff, caster.alphaCutoff);
            caster.cutoutPicture->Bind(0);
        }
        if (skinned)
            models.BindPalette(caster.palette);
        // A caster without a mesh must have a primitive.
        if (caster.mesh)
            caster.mesh->Draw();
        else
            caster.primitive->Draw();
    }
}

// A light that casts no shadow this frame gets a default record, so callers need no check of their
// own before asking.
ShadowMaps::LightShadow ShadowMaps::ShadowOf(const Light& light) const {
    const auto found = _shadows.find(&light);
    return found == _shadows.end() ? LightShadow{} : found->second;
}

// One texel as a share of the atlas, for stepping between filter reads: 1/6144 by 1/2048 in a 6144
// by 2048 atlas. The lower bound of 1 avoids dividing by zero.
glm::vec2 ShadowMaps::texelSize() const {
    return 1.0f / glm::max(glm::vec2(_atlasSize), glm::vec2(1.0f));
}

// One tile as a share of the atlas: always a sixth across, and half its height when there are two
// rows.
glm::vec2 ShadowMaps::tileSize() const {
    return glm::vec2(static_cast<float>(_resolution)) * texelSize();
}

// The scale that takes a direction's sideways slope to its place on a face. It is about 0.916 for
// 95 degrees, so a direction 45 degrees off the axis lands at 0.916 instead of 1, leaving a rim
// for the filter.
float ShadowMaps::FaceSlope() {
    return 1.0f / std::tan(glm::radians(FACE_FIELD_OF_VIEW) * 0.5f);
}

// Makes unit 0 active again, so that later texture binds do not replace the atlas on its own unit.
void ShadowMaps::Bind() const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + SHADOW_UNIT));
    glBindTexture(GL_TEXTURE_2D, _depth);
    glActiveTexture(GL_TEXTURE0);
}

} // namespace Engine
