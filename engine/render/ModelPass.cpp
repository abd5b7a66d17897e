/*
 * Turns the world's model meshes into a flat list of parts to draw, and hands their materials and
 * joint matrices to OpenGL. Gather drops the last frame's palettes, then poses each active
 * filter's skin, works out a world-space sphere for each primitive and leaves out those the
 * frustum misses. The poses pile up in one array that UploadPalettes sends whole, so it must run
 * after Gather and before BindPalette picks a range of the buffer for a draw. Parts hold raw
 * pointers to models, primitives and materials, and are good only while those live.
 */
#include "render/ModelPass.h"

#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/ModelAsset.h"
#include "data/ModelMeshFilter.h"
#include "data/ModelNodes.h"
#include "render/Frustum.h"
#include "render/GpuModel.h"
#include "render/GpuModelPrimitive.h"
#include "render/ShaderProgram.h"
#include "render/SkinPalette.h"
#include "render/TextureCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <limits>

namespace Engine {

namespace {

// Signs are dropped so that a mirrored axis counts by its size: (-3, 1, 2) gives 3.
float MaxComponent(const glm::vec3& v) {
    const glm::vec3 size = glm::abs(v);
    return std::max({size.x, size.y, size.z});
}

// Depth first, an object before its children; among objects of the same name the first in that
// order wins.
GameObject* FindByName(GameObject& root, const std::string& name) {
    if (root.name() == name)
        return &root;
    for (const auto& child : root.children())
        if (GameObject* found = FindByName(*child, name))
            return found;
    return nullptr;
}

/// The object a joint node became: through the ModelNodes that placed this model above the mesh, else by the
/// node's name among the objects of the mesh's hierarchy.
GameObject* FindBone(const ModelMeshFilter& filter, int node) {
    // A ModelNodes of another model, or one with no object for this node, is passed over and the
    // climb goes on.
    for (GameObject* above = &filter.gameObject(); above; above = above->parent())
        if (const ModelNodes* nodes = above->GetComponent<ModelNodes>(); nodes && nodes->model == filter.model)
            if (GameObject* bone = nodes->NodeObject(node))
                return bone;
    GameObject* top = &filter.gameObject();
    while (top->parent())
        top = top->parent();
    return FindByName(*top, filter.model->nodes[static_cast<std::size_t>(node)].name);
}

void BindTexture(const GpuModel& model, const ModelMaterial::TextureRef& texture, bool linear, int unit,
                 TextureCache& textures) {
    // White stands in for a missing picture, so the unit does not keep the one bound for an
    // earlier part.
    const Texture* picture = model.ImageTexture(texture.image, linear);
    (picture ? *picture : textures.white()).Bind(unit);
}

} // namespace

ModelPass::ModelPass() {
    // This value stays in use if the query fails.
    GLint alignment = 256;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    const std::size_t slotBytes = ModelSkin::MAX_JOINTS * sizeof(glm::mat4);
    const auto align = static_cast<std::size_t>(std::max(alignment, 1));
    // Rounds a slot up to the offset alignment, counted in matrices. If MAX_JOINTS were 30, its
    // 1920 bytes at an alignment of 256 would become 2048, which is 32 matrices.
    _slotMatrices = (slotBytes + align - 1) / align * align / sizeof(glm::mat4);
    glGenBuffers(1, &_paletteBuffer);
}

ModelPass::~ModelPass() {
    glDeleteBuffers(1, &_paletteBuffer);
}

// `culled` grows by one for each primitive left out and is not zeroed here, unlike `parts`.
void ModelPass::Gather(World& world, const Frustum* frustum, std::vector<Part>& parts, int& culled) {
    parts.clear();
    _palettes.clear();
    for (const ModelMeshFilter* filter : world.FindObjectsOfType<ModelMeshFilter>())
        if (filter->model && filter->isActiveAndEnabled())
            AddMesh(*filter, frustum, parts, culled);
    // Bindings of filters gone since are let go.
    std::erase_if(_bindings, [](const auto& binding) { return !binding.second.filter; });
}

void ModelPass::AddMesh(const ModelMeshFilter& filter, const Frustum* frustum, std::vector<Part>& parts, int& culled) {
    const GpuModel& model = _cache.Get(*filter.model);
    const auto primitives = model.Primitives(filter.mesh);
    if (primitives.empty())
        return;
    const Transform& transform = filter.transform();
    const glm::mat4 world = transform.localToWorldMatrix();
    const glm::vec3 scale = transform.lossyScale();
    glm::vec3 jointsMin(0.0f), jointsMax(0.0f);
    // Posed once, before the loop, so that the mesh's skinned primitives share one slot. This
    // comes before culling because the sphere of a skinned part is built from the joints.
    const int palette = Pose(filter, world, jointsMin, jointsMax);
    for (const auto& primitive : primitives) {
        Part part{primitive.get(), &model, nullptr, world, scale};
        const int material = primitive->material();
        if (material >= 0 && material < static_cast<int>(filter.model->materials.size()))
            part.material = &filter.model->materials[static_cast<std::size_t>(material)];
        // An unskinned primitive is drawn rigid even when its mesh has a skin.
        if (palette >= 0 && primitive->skinned()) {
            // A posed skin stays within its reach of its bones.
            part.palette = palette;
            part.center = (jointsMin + jointsMax) * 0.5f;
            // Half the diagonal of the joints' box, plus the reach scaled to the world: joints
            // from (0, 0, 0) to (0, 2, 0), a reach of 0.3 and a scale of 2 give 1 + 0.6 = 1.6.
            part.radius = glm::length(jointsMax - jointsMin) * 0.5f + primitive->skinReach() * MaxComponent(scale);
        } else {
            part.center = glm::vec3(world * glm::vec4((primitive->boundsMin() + primitive->boundsMax()) * 0.5f, 1.0f));
            // The largest scale is used for the whole sphere, so uneven scaling makes it roomier
            // than needed rather than too tight.
            part.radius = glm::length(primitive->boundsMax() - primitive->boundsMin()) * 0.5f * MaxComponent(scale);
        }
        if (frustum && !frustum->Intersects(part.center, part.radius)) {
            ++culled;
            continue;
        }
        part.seeThrough = part.material && part.material->alphaMode == "BLEND";
        part.doubleSided = part.material && part.material->doubleSided;
        // Clamped at zero because a negative cutoff in a Part means no cut-out at all.
        if (part.material && part.material->alphaMode == "MASK")
            part.alphaCutoff = std::max(part.material->alphaCutoff, 0.0f);
        parts.push_back(part);
    }
}

const std::vector<Ref<Transform>>& ModelPass::Bones(const ModelMeshFilter& filter) {
    SkinBinding& binding = _bindings[filter.GetInstanceID()];
    const ModelSkin& skin = filter.model->skins[static_cast<std::size_t>(filter.skin)];
    // An empty joint also counts as stale, so a bone that was not found is looked for again at the
    // next pose and picked up once it exists.
    const bool stale =
        binding.joints.size() != skin.joints.size() ||
        std::any_of(binding.joints.begin(), binding.joints.end(), [](const auto& bone) { return !bone; });
    if (!binding.filter || stale) {
        binding.filter = Ref<const ModelMeshFilter>(&filter);
        binding.joints.clear();
        for (int node : skin.joints) {
            GameObject* bone = FindBone(filter, node);
            // A bone that is not found still takes its place in the list, which keeps the indices
            // in step with the skin's inverse bind matrices.
            binding.joints.emplace_back(bone ? &bone->transform() : nullptr);
        }
    }
    return binding.joints;
}

int ModelPass::Pose(const ModelMeshFilter& filter, const glm::mat4& meshWorld, glm::vec3& boundsMin,
                    glm::vec3& boundsMax) {
    if (filter.skin < 0 || filter.skin >= static_cast<int>(filter.model->skins.size()))
        return -1;
    const ModelSkin& skin = filter.model->skins[static_cast<std::size_t>(filter.skin)];
    const std::vector<Ref<Transform>>& bones = Bones(filter);
    _jointWorlds.resize(bones.size());
    // The box starts inside out so that the first joint sets both corners.
    boundsMin = glm::vec3(std::numeric_limits<float>::max());
    boundsMax = glm::vec3(std::numeric_limits<float>::lowest());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const Transform* bone = bones[i].get();
        // A bone that is missing stays where the bind pose has it.
        _jointWorlds[i] = bone ? bone->localToWorldMatrix() : meshWorld * glm::inverse(skin.inverseBindMatrices[i]);
        // The fourth column of a joint's matrix is its world position.
        boundsMin = glm::min(boundsMin, glm::vec3(_jointWorlds[i][3]));
        boundsMax = glm::max(boundsMax, glm::vec3(_jointWorlds[i][3]));
    }
    // Without joints the box would still be inside out, so it shrinks to the mesh's origin.
    if (bones.empty())
        boundsMin = boundsMax = glm::vec3(meshWorld[3]);
    SkinPalette::Compute(meshWorld, _jointWorlds, skin.inverseBindMatrices, _posed);
    // Slots have equal size, so the count so far gives the next index: 64 matrices stored at 32 a
    // slot make this slot 2.
    const std::size_t slot = _palettes.size() / _slotMatrices;
    _palettes.resize(_palettes.size() + _slotMatrices, glm::mat4(1.0f));
    // Joints past MAX_JOINTS are cut off so that the copy stays within its slot; the rest of a
    // shorter slot stays identity.
    std::copy_n(_posed.begin(), std::min(_posed.size(), ModelSkin::MAX_JOINTS),
                _palettes.begin() + static_cast<std::ptrdiff_t>(slot * _slotMatrices));
    return static_cast<int>(slot);
}

void ModelPass::UploadPalettes() {
    if (_palettes.empty())
        return;
    // A new store each frame: the software rasteriser may still be reading last frame's.
    glBindBuffer(GL_UNIFORM_BUFFER, _paletteBuffer);
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(_palettes.size() * sizeof(glm::mat4)), _palettes.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

void ModelPass::BindPalette(int palette) const {
    const std::size_t bytes = _slotMatrices * sizeof(glm::mat4);
    // The offset steps by whole padded slots, since OpenGL refuses one off the alignment, while
    // the range covers just the MAX_JOINTS matrices. `palette` must not be the -1 of a rigid part.
    glBindBufferRange(GL_UNIFORM_BUFFER, PALETTE_BINDING, _paletteBuffer,
                      static_cast<GLintptr>(static_cast<std::size_t>(palette) * bytes),
                      static_cast<GLsizeiptr>(ModelSkin::MAX_JOINTS * sizeof(glm::mat4)));
}

ModelPass::Maps ModelPass::MapsOf(const Part& part) {
    if (!part.material)
        return {};
    const ModelMaterial& material = *part.material;
    // Without its picture (none, or one that could not be decoded) the surface keeps its own normals.
    return {part.model->ImageTexture(material.normalTexture.image, true) != nullptr,
            part.model->ImageTexture(material.metallicRoughnessTexture.image, true) != nullptr,
            part.model->ImageTexture(material.emissiveTexture.image, false) != nullptr};
}

void ModelPass::BindMaterial(const Part& part, const Maps& maps, const SurfaceLocations& at, TextureCache& textures) {
    static const ModelMaterial plain;
    const ModelMaterial& material = part.material ? *part.material : plain;
    ShaderProgram::Set(at.color, material.baseColorFactor);
    ShaderProgram::Set(at.emission, material.emissiveFactor);
    // Zero strength without a normal picture, because the white one bound in its place does not
    // hold a flat normal.
    ShaderProgram::Set(at.normalScale, maps.normal ? material.normalScale : 0.0f);
    ShaderProgram::Set(at.metalRough, glm::vec2(material.metallicFactor, material.roughnessFactor));
    ShaderProgram::Set(at.mapsUsed, glm::vec2(maps.metalRough ? 1.0f : 0.0f, maps.emission ? 1.0f : 0.0f));
    BindTexture(*part.model, material.baseColorTexture, false, 0, textures);
    BindTexture(*part.model, material.normalTexture, true, NORMAL_UNIT, textures);
    BindTexture(*part.model, material.metallicRoughnessTexture, true, METAL_ROUGH_UNIT, textures);
    BindTexture(*part.model, material.emissiveTexture, false, EMISSION_UNIT, textures);
}

} // namespace Engine
