/*
 * Checks that loaded glTF models wind their triangles the same way as the engine's built-in box.
 * The box is measured first, to establish that winding and normals agree in the engine's own
 * meshes, and each model is then held to that rule with a small tolerance.
 */
#include "data/GltfLoader.h"
#include "render/Mesh.h"
#include "render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Engine;

namespace {

/// Triangles whose order, (b - a) × (c - a), points the way their normals do, and those that point against them.
struct Winding {
    int withNormals = 0;
    int againstNormals = 0;

    // For a = (0,0,0), b = (1,0,0), c = (0,1,0) the cross product is (0,0,1), so a normal of
    // (0,0,1) counts as with. Swapping b and c counts as against, and a triangle without area
    // gives 0 and counts as neither.
    void Add(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& normal) {
        const float side = glm::dot(glm::cross(b - a, c - a), normal);
        withNormals += side > 0.0f ? 1 : 0;
        againstNormals += side < 0.0f ? 1 : 0;
    }
};

} // namespace

TEST(ModelWinding, LoadedModelsWindTheirFrontsAsTheEnginesOwnMeshesDo) {
    Winding box;
    const Mesh& cube = *PrimitiveMesh::Find("box");
    for (std::size_t i = 0; i + 2 < cube.indices().size(); i += 3) {
        const auto& v = cube.vertices();
        box.Add(v[cube.indices()[i]].position, v[cube.indices()[i + 1]].position, v[cube.indices()[i + 2]].position,
                v[cube.indices()[i]].normal);
    }
    // Without this check a box with no triangles would pass the next one.
    ASSERT_GT(box.withNormals, 0);
    ASSERT_EQ(box.againstNormals, 0) << "the engine's rule, as its own box follows it";

    for (const char* path : {"models/props/table.glb", "models/props/door.glb", "models/stranger.glb"}) {
        SCOPED_TRACE(path);
        std::string error;
        const auto model = GltfLoader::Load(std::filesystem::path(QR_ASSETS_DIR) / path, path, error);
        ASSERT_NE(model, nullptr) << error;
        Winding winding;
        for (const ModelMesh& mesh : model->meshes)
            for (const ModelMesh::Primitive& primitive : mesh.primitives)
                for (std::size_t i = 0; i + 2 < primitive.indices.size(); i += 3) {
                    const auto at = [&](std::size_t k) { return primitive.positions[primitive.indices[i + k]]; };
                    winding.Add(at(0), at(1), at(2), primitive.normals[primitive.indices[i]]);
                }
        // The limit below is an integer division: 200 agreeing triangles give 4, so at most 3 may
        // disagree.
        EXPECT_GT(winding.withNormals, 0);
        // A few slivers of a generated body may lean against their corner's normal; the fronts follow the rule.
        EXPECT_LT(winding.againstNormals, winding.withNormals / 50);
    }
}
