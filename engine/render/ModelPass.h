#pragma once

#include "core/Ref.h"
#include "render/GpuModelCache.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

class Frustum;
class GpuModel;
class GpuModelPrimitive;
class ModelMeshFilter;
class TextureCache;
class Transform;
class World;
struct ModelMaterial;

/// The model side of the scene pass: finds the model meshes to draw (every active ModelMeshFilter inside the
/// camera's view), uploads their models once (GpuModelCache), poses skinned meshes by their bones and gives the
/// lit programs each part's material. A skinned mesh's bones are the objects ModelNodes made for the skin's
/// joints; it is drawn with a joint palette of at most ModelSkin::MAX_JOINTS matrices, all palettes of a frame in
/// one uniform buffer. Needs the window's context current; destroy it before the window.
class ModelPass {
public:
    /// The uniform-buffer binding point the skinned programs read their palette from.
    static constexpr int PALETTE_BINDING = 0;

    /// One primitive to draw this frame.
    struct Part {
        const GpuModelPrimitive* primitive = nullptr;
        const GpuModel* model = nullptr;
        /// Null for the default material.
        const ModelMaterial* material = nullptr;
        glm::mat4 world{1.0f};
        glm::vec3 scale{1.0f};
        /// The sphere around what is drawn, in world space.
        glm::vec3 center{0.0f};
        float radius = 0.0f;
        /// The part's joint palette among this frame's, -1 for a rigid part.
        int palette = -1;
        bool seeThrough = false;
        bool doubleSided = false;
        /// A cut-out part (a glTF "MASK" material) leaves out the pixels whose alpha is below this; negative for
        /// none.
        float alphaCutoff = -1.0f;
    };

    /// Where a lit model program takes the material.
    struct SurfaceLocations {
        int color = -1, emission = -1, normalScale = -1, metalRough = -1, mapsUsed = -1;
    };
    /// The texture units of a model's maps (the base colour picture is on unit 0).
    static constexpr int NORMAL_UNIT = 1;
    static constexpr int METAL_ROUGH_UNIT = 2;
    static constexpr int EMISSION_UNIT = 3;

    ModelPass();
    ~ModelPass();
    ModelPass(const ModelPass&) = delete;
    ModelPass& operator=(const ModelPass&) = delete;

    /// Adds this frame's parts in view to `parts` (clearing it first) and counts the meshes outside the view in
    /// `culled`; poses the skinned ones. A null `frustum` takes every part, in view or not.
    void Gather(World& world, const Frustum* frustum, std::vector<Part>& parts, int& culled);
    /// Sends the palettes Gather posed to the graphics card; call once after Gather, before drawing.
    void UploadPalettes();
    /// Makes a skinned part's palette the one the skinned programs read.
    void BindPalette(int palette) const;
    /// Which of its maps a part's material has (and can be read): each is a picture read on every pixel.
    struct Maps {
        bool normal = false, metalRough = false, emission = false;
    };
    static Maps MapsOf(const Part& part);
    /// Sets a part's colour, glow and maps (`maps`, as MapsOf found them) for a lit model program.
    static void BindMaterial(const Part& part, const Maps& maps, const SurfaceLocations& at, TextureCache& textures);

    const GpuModelCache& cache() const { return _cache; }

private:
    struct SkinBinding {
        Ref<const ModelMeshFilter> filter;
        std::vector<Ref<Transform>> joints;
    };

    void AddMesh(const ModelMeshFilter& filter, const Frustum* frustum, std::vector<Part>& parts, int& culled);
    /// The bones of the filter's skin, found once (and again when one is destroyed); a joint not found is empty.
    const std::vector<Ref<Transform>>& Bones(const ModelMeshFilter& filter);
    /// Poses the skin into a new palette of this frame; -1 when the filter has no skin.
    int Pose(const ModelMeshFilter& filter, const glm::mat4& meshWorld, glm::vec3& boundsMin, glm::vec3& boundsMax);

    GpuModelCache _cache;
    std::unordered_map<std::uint64_t, SkinBinding> _bindings;
    /// This frame's palettes, one slot of MAX_JOINTS matrices each (padded to the buffer's offset alignment).
    std::vector<glm::mat4> _palettes;
    std::vector<glm::mat4> _jointWorlds;
    std::vector<glm::mat4> _posed;
    std::size_t _slotMatrices = 0;
    unsigned int _paletteBuffer = 0;
};

} // namespace Engine
