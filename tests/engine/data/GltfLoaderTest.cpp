/*
 * Tests the glTF loader at three levels: calling GltfLoader directly, going through the
 * AssetDatabase cache, and placing the nodes of a model as objects by way of a template or a scene
 * file. Inputs are either the models under QR_ASSETS_DIR or small ones built in memory and written
 * to a temporary folder, which is also the database root. Much of it rests on one rule: the loader
 * mirrors the X axis, so x = 2 in a file becomes -2 in the model.
 */
#include "data/GltfLoader.h"
#include "support/TestWorld.h"

#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/EngineTypes.h"
#include "data/Instantiate.h"
#include "data/ModelMeshFilter.h"
#include "data/ModelNodes.h"
#include "data/Resources.h"
#include "data/SceneFiles.h"
#include "data/TypeRegistry.h"
#include "support/LogCapture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

const std::filesystem::path STRANGER = std::filesystem::path(QR_ASSETS_DIR) / "models/stranger.glb";

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

/// A temporary asset folder with the engine types registered and nothing cached.
class ModelFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so the pattern has to be a writable
        // string, and it then holds the folder's real name. A fresh folder per test keeps the
        // files of one test out of the next.
        std::string pattern = (std::filesystem::temp_directory_path() / "qr-models-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        RegisterEngineTypes(TypeRegistry::Instance());
        AssetDatabase::SetRoot(_folder);
        // The cache is shared by the whole process, so assets loaded by an earlier test under the
        // same path have to go before this one reads its own files.
        AssetDatabase::Clear();
    }

    void TearDown() override {
        AssetDatabase::Clear();
        std::filesystem::remove_all(_folder);
    }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = _folder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Goes straight to the loader and past the database cache. The file is found under the
    // temporary folder, while name is the path the error text uses.
    std::unique_ptr<ModelAsset> Load(const std::string& name, std::string& error) {
        return GltfLoader::Load(_folder / name, name, error);
    }

    // The world pose of every node, from the local poses up the hierarchy.
    static std::vector<glm::mat4> NodeWorldMatrices(const ModelAsset& model) {
        std::vector<glm::mat4> world(model.nodes.size());
        std::vector<int> stack(model.rootNodes.begin(), model.rootNodes.end());
        // A node's children are pushed only after its own matrix is stored, so the parent's entry
        // is filled whenever a child is popped, whatever order the nodes have in the file.
        while (!stack.empty()) {
            const int index = stack.back();
            stack.pop_back();
            const ModelNode& node = model.nodes[static_cast<std::size_t>(index)];
            // Applied right to left: scale, then rotation, then translation, as glTF defines a
            // node's local transform.
            const glm::mat4 local = glm::translate(glm::mat4(1.0f), node.translation) * glm::mat4_cast(node.rotation) *
                                    glm::scale(glm::mat4(1.0f), node.scale);
            world[static_cast<std::size_t>(index)] =
                node.parent >= 0 ? world[static_cast<std::size_t>(node.parent)] * local : local;
            stack.insert(stack.end(), node.children.begin(), node.children.end());
        }
        return world;
    }

    LogCapture log;
    TestWorld world;
    std::filesystem::path _folder;
};

/// A .glb made of a JSON chunk and an optional binary chunk.
std::string Glb(const std::string& json, const std::string& binary = {}) {
    // GLB chunks have to be a multiple of 4 bytes long: JSON is filled up with spaces, which
    // parsers skip, and binary data with zeros. A text of 5 bytes becomes 8.
    std::string text = json;
    while (text.size() % 4)
        text += ' ';
    std::string bin = binary;
    while (bin.size() % 4)
        bin += '\0';
    // Copies the number's bytes as they lie in memory; GLB is little-endian, so this needs a
    // little-endian machine.
    const auto word = [](std::uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    // The total counts the 12-byte file header, an 8-byte header per chunk and the padded chunks.
    // For 100 bytes of text and the 44-byte triangle that is 12 + 8 + 100 + 8 + 44 = 172.
    const std::uint32_t total = 12 + 8 + static_cast<std::uint32_t>(text.size()) +
                                (bin.empty() ? 0 : 8 + static_cast<std::uint32_t>(bin.size()));
    std::string out = word(0x46546C67) + word(2) + word(total) + word(static_cast<std::uint32_t>(text.size())) +
                      word(0x4E4F534A) + text;
    if (!bin.empty())
        out += word(static_cast<std::uint32_t>(bin.size())) + word(0x004E4942) + bin;
    return out;
}

// Changes the first match only. The string from must occur in text: otherwise find gives npos and
// replace throws std::out_of_range.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

std::string Floats(std::initializer_list<float> values) {
    std::string out(values.size() * sizeof(float), '\0');
    std::memcpy(out.data(), values.begin(), out.size());
    return out;
}

// One triangle: positions at x = 1, 2, 3 (so the mirror shows), indices 0 1 2, a red material.
const char* TRIANGLE_JSON = R"({
  "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
  "nodes": [{"name": "Tri", "mesh": 0, "translation": [1, 0, 0], "rotation": [0, 0.7071068, 0, 0.7071068]}],
  "meshes": [{"name": "Tri", "primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
  "materials": [{"name": "Red", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1], "metallicFactor": 0,
                 "roughnessFactor": 0.5}, "emissiveFactor": [0.1, 0.2, 0.3]}],
  "buffers": [{"byteLength": 44}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 8}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [1, 0, 0], "max": [3, 1, 0]},
    {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]
})";

// Lays out the 44 bytes that the JSON describes: three positions of 12 bytes each, then from
// offset 36 three 2-byte indices. The fourth 0 is padding that brings the index part from 6 to 8
// bytes.
std::string TriangleBinary() {
    std::string indices(8, '\0');
    const std::uint16_t values[4] = {0, 1, 2, 0};
    std::memcpy(indices.data(), values, sizeof(values));
    return Floats({1, 0, 0, 2, 0, 0, 3, 1, 0}) + indices;
}

} // namespace

TEST_F(ModelFiles, TheStrangerHasASkeletonTwoPrimitivesAndEveryClip) {
    std::string error;
    const std::unique_ptr<ModelAsset> model = GltfLoader::Load(STRANGER, "models/stranger.glb", error);
    ASSERT_TRUE(model) << error;

    ASSERT_EQ(model->skins.size(), 1u);
    EXPECT_EQ(model->skins[0].joints.size(), 20u);
    for (const char* bone : {"Hips", "Spine", "Chest", "Neck", "Head", "LeftUpperArm", "RightHand", "LeftFoot"})
        EXPECT_GE(model->FindNode(bone), 0) << bone;
    EXPECT_EQ(model->nodes[static_cast<std::size_t>(model->FindNode("Head"))].parent, model->FindNode("Neck"));
    for (const char* clip : {"Idle", "Walk", "Run", "LookAround", "Attack", "Talk"})
        EXPECT_TRUE(model->FindAnimation(clip)) << clip;
    EXPECT_NEAR(model->FindAnimation("Attack")->duration, 1.2f, 1e-4f);

    ASSERT_EQ(model->meshes.size(), 1u);
    ASSERT_EQ(model->meshes[0].primitives.size(), 2u);
    ASSERT_EQ(model->materials.size(), 2u);
    // Normals and weights run parallel to the positions, one entry per vertex, and three indices
    // make a triangle.
    for (const ModelMesh::Primitive& primitive : model->meshes[0].primitives) {
        EXPECT_TRUE(primitive.isSkinned());
        EXPECT_EQ(primitive.normals.size(), primitive.positions.size());
        EXPECT_EQ(primitive.weights.size(), primitive.positions.size());
        EXPECT_EQ(primitive.indices.size() % 3, 0u);
        EXPECT_GE(primitive.material, 0);
    }
    // The generator writes nothing the loader has to leave out or guess.
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(ModelFiles, BindMatricesUndoTheJointPosesAfterTheMirror) {
    std::string error;
    const std::unique_ptr<ModelAsset> model = GltfLoader::Load(STRANGER, "models/stranger.glb", error);
    ASSERT_TRUE(model) << error;
    const std::vector<glm::mat4> world = NodeWorldMatrices(*model);
    const ModelSkin& skin = model->skins[0];
    for (std::size_t j = 0; j < skin.joints.size(); ++j) {
        // An inverse bind matrix takes a vertex from model space into its joint's space, so
        // multiplied by the joint's rest pose it gives the identity. If the loader mirrored only
        // the nodes or only the bind matrices, the two would no longer cancel out.
        const glm::mat4 product = skin.inverseBindMatrices[j] * world[static_cast<std::size_t>(skin.joints[j])];
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                EXPECT_NEAR(product[c][r], c == r ? 1.0f : 0.0f, 1e-4f) << model->nodes[skin.joints[j]].name;
    }
    // glTF's left (+X) is this world's left (-X).
    EXPECT_LT(world[static_cast<std::size_t>(model->FindNode("LeftHand"))][3].x, -0.1f);
    EXPECT_GT(world[static_cast<std::size_t>(model->FindNode("RightHand"))][3].x, 0.1f);
}

TEST_F(ModelFiles, EveryPropLoadsWithItsTexturedMaterials) {
    // top is the name of the single root node, and child, where not null, is a node that has to
    // hang directly below it.
    struct Case {
        const char* file;
        const char* top;
        const char* child;
    };
    const std::vector<Case> cases = {
        {"table", "Table", nullptr},     {"chair", "Chair", nullptr},
        {"bed", "Bed", "Linen"},         {"shelf", "Shelf", nullptr},
        {"cabinet", "Cabinet", nullptr}, {"lamp", "Lamp", "Shade"},
        {"door", "Door", "Leaf"},        {"picture_frame", "PictureFrame", "Canvas"},
    };
    // The hex escape ends at P, which is no hex digit, so this is four bytes: 0x89 and the letters
    // PNG.
    const std::string PNG_SIGNATURE = "\x89PNG";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string name = std::string("models/props/") + c.file + ".glb";
        std::string error;
        const std::unique_ptr<ModelAsset> model =
            GltfLoader::Load(std::filesystem::path(QR_ASSETS_DIR) / name, name, error);
        ASSERT_TRUE(model) << error;
        ASSERT_EQ(model->rootNodes.size(), 1u);
        const ModelNode& top = model->nodes[static_cast<std::size_t>(model->rootNodes[0])];
        EXPECT_EQ(top.name, c.top);
        EXPECT_GE(top.mesh, 0);
        if (c.child) {
            ASSERT_GE(model->FindNode(c.child), 0);
            EXPECT_EQ(model->nodes[static_cast<std::size_t>(model->FindNode(c.child))].parent, model->rootNodes[0]);
        }
        bool textured = false;
        for (const ModelMaterial& material : model->materials)
            if (material.baseColorTexture.exists()) {
                // The image keeps its encoded file bytes, so the PNG signature is still there to
                // compare.
                const ModelImage& image = model->images[static_cast<std::size_t>(material.baseColorTexture.image)];
                EXPECT_EQ(image.mimeType, "image/png");
                EXPECT_EQ(std::string(image.encoded.begin(), image.encoded.begin() + 4), PNG_SIGNATURE);
                textured = true;
            }
        EXPECT_TRUE(textured);
        for (const ModelMesh& mesh : model->meshes)
            for (const ModelMesh::Primitive& primitive : mesh.primitives) {
                EXPECT_FALSE(primitive.isSkinned());
                EXPECT_EQ(primitive.uvs.size(), primitive.positions.size());
            }
    }
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(ModelFiles, ATextModelReadsItsBufferFromTheFileBesideIt) {
    // The added uri makes the buffer external, and it is resolved against the model's own folder,
    // models/, not the asset root.
    Write("models/tri.gltf",
          Replaced(TRIANGLE_JSON, R"({"byteLength": 44})", R"({"byteLength": 44, "uri": "tri.bin"})"));
    Write("models/tri.bin", TriangleBinary());
    std::string error;
    const std::unique_ptr<ModelAsset> model = Load("models/tri.gltf", error);
    ASSERT_TRUE(model) << error;
    EXPECT_EQ(model->meshes.at(0).primitives.at(0).positions.at(2), glm::vec3(-3, 1, 0));
}

TEST_F(ModelFiles, ABinaryTriangleIsMirroredWithItsMaterial) {
    Write("models/tri.glb", Glb(TRIANGLE_JSON, TriangleBinary()));
    std::string error;
    const std::unique_ptr<ModelAsset> model = Load("models/tri.glb", error);
    ASSERT_TRUE(model) << error;
    const ModelMesh::Primitive& primitive = model->meshes.at(0).primitives.at(0);
    ASSERT_EQ(primitive.positions.size(), 3u);
    EXPECT_EQ(primitive.positions[1], glm::vec3(-2, 0, 0));
    // Mirroring leaves the index order as it is in the file, although it turns the winding of a
    // triangle around in space.
    EXPECT_EQ(primitive.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    // The file has no normals, and the loader leaves the array empty instead of computing some.
    EXPECT_TRUE(primitive.normals.empty());
    const ModelNode& node = model->nodes.at(0);
    EXPECT_EQ(node.translation, glm::vec3(-1, 0, 0));
    // A quarter turn about Y turns the other way in a mirrored world.
    EXPECT_NEAR(node.rotation.y, -0.7071068f, 1e-5f);
    const ModelMaterial& material = model->materials.at(0);
    EXPECT_EQ(material.baseColorFactor, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(material.roughnessFactor, 0.5f);
    EXPECT_FLOAT_EQ(material.metallicFactor, 0.0f);
    EXPECT_NEAR(material.emissiveFactor.z, 0.3f, 1e-6f);
    EXPECT_FALSE(material.baseColorTexture.exists());
}

TEST_F(ModelFiles, BrokenFilesAreErrorsNamingTheFileAndTheReason) {
    const std::string stranger = ReadBytes(STRANGER);
    const std::string gltfMissingBuffer =
        Replaced(TRIANGLE_JSON, R"({"byteLength": 44})", R"({"byteLength": 44, "uri": "tri.bin"})");
    // Nine positions need 9 * 12 = 108 bytes, but the buffer view holds 36 and the whole buffer
    // only 44.
    const std::string shortBuffer =
        Replaced(TRIANGLE_JSON, R"("count": 3, "type": "VEC3")", R"("count": 9, "type": "VEC3")");
    const std::string badMaterial = Replaced(TRIANGLE_JSON, R"("material": 0)", R"("material": 4)");
    // Builds a skin of 65 joints, J0 to J64, one more than the 64 allowed. The comma goes before
    // each item but the first, which keeps the JSON valid.
    std::string manyJoints = R"({"asset": {"version": "2.0"}, "nodes": [)";
    std::string jointList;
    for (int i = 0; i < 65; ++i) {
        manyJoints += std::string(i ? "," : "") + R"({"name": "J)" + std::to_string(i) + "\"}";
        jointList += (i ? "," : "") + std::to_string(i);
    }
    manyJoints += R"(], "skins": [{"name": "Big", "joints": [)" + jointList + "]}]}";

    // reason is only a part of the expected message; where it begins with the path, it also shows
    // that the path comes right before the explanation.
    struct Case {
        const char* name;
        std::string file;
        std::string bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"truncated", "models/cut.glb", stranger.substr(0, stranger.size() / 2), "models/cut.glb: not a readable"},
        {"bad JSON chunk", "models/json.glb", Glb("{\"asset\": {\"version\": \"2.0\"", ""), "models/json.glb: not a"},
        {"not glTF at all", "models/text.glb", "hello", "models/text.glb: not a readable glTF model"},
        {"missing buffer", "models/tri.gltf", gltfMissingBuffer, "tri.bin"},
        {"accessor past the buffer", "models/short.glb", Glb(shortBuffer, TriangleBinary()), "reaches past the end"},
        {"unknown material", "models/material.glb", Glb(badMaterial, TriangleBinary()), "material 4 does not exist"},
        {"too many joints", "models/big.gltf", manyJoints, "65 joints, at most 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.file, c.bytes);
        std::string error;
        EXPECT_FALSE(Load(c.file, error));
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(Load("models/absent.glb", error));
    EXPECT_NE(error.find("models/absent.glb: not a readable glTF model: no such file"), std::string::npos) << error;
}

TEST_F(ModelFiles, TheDatabaseLoadsAModelOnceAndReportsABrokenOne) {
    Write("models/tri.glb", Glb(TRIANGLE_JSON, TriangleBinary()));
    // These four bytes are too short for a GLB header, so the file can't be read as a model.
    Write("models/cut.glb", "glTF");
    const ModelAsset* first = AssetDatabase::Load<ModelAsset>("models/tri.glb");
    ASSERT_TRUE(first);
    // The same pointer shows that the second call was served from the cache and not from a new
    // load.
    EXPECT_EQ(AssetDatabase::Load<ModelAsset>("models/tri.glb"), first);
    EXPECT_EQ(first->assetPath(), "models/tri.glb");
    EXPECT_FALSE(AssetDatabase::Load<ModelAsset>("models/cut.glb"));
    EXPECT_TRUE(log.HasError("models/cut.glb"));
}

TEST_F(ModelFiles, ATemplatePlacesTheModelsNodesAsChildObjects) {
    // The model is copied because the database root is the temporary folder, and the template's
    // model path is looked up from there.
    Write("models/stranger.glb", ReadBytes(STRANGER));
    Write("resources/Stranger.json", R"({"root": {"id": "root", "name": "Enemy",
        "components": [{"type": "ModelNodes", "model": "models/stranger.glb"}]}})");
    Template* stranger = Resources::Load("Stranger");
    ASSERT_TRUE(stranger);
    GameObject* enemy = Instantiate(*stranger);
    ASSERT_TRUE(enemy);
    auto* nodes = enemy->GetComponent<ModelNodes>();
    ASSERT_TRUE(nodes && nodes->model);

    Transform* top = enemy->transform().Find("Stranger");
    ASSERT_TRUE(top);
    Transform* hips = top->Find("Root") ? top->Find("Root")->Find("Hips") : nullptr;
    ASSERT_TRUE(hips);
    EXPECT_NEAR(hips->position().y, 1.10f, 1e-4f);
    // A node's index in the model leads to the object placed for it, which has to hang below the
    // hips as in the model's skeleton.
    GameObject* head = nodes->NodeObject(nodes->model->FindNode("Head"));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->name(), "Head");
    EXPECT_TRUE(head->transform().IsChildOf(*hips));
    EXPECT_TRUE(head->activeInHierarchy());

    Transform* body = top->Find("Body");
    ASSERT_TRUE(body);
    auto* filter = body->gameObject().GetComponent<ModelMeshFilter>();
    ASSERT_TRUE(filter);
    // The mesh filter refers to the same model by pointer and picks mesh 0 and skin 0 out of it by
    // index.
    EXPECT_EQ(filter->model, nodes->model);
    EXPECT_EQ(filter->mesh, 0);
    EXPECT_EQ(filter->skin, 0);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(ModelFiles, ASceneLoadPlacesTheNodesOfEveryModelObject) {
    Write("models/stranger.glb", ReadBytes(STRANGER));
    Write("scenes/Hall.json", R"({"objects": [
        {"id": "a", "name": "First", "position": [1, 0, 0],
         "components": [{"type": "ModelNodes", "model": "models/stranger.glb"}]},
        {"id": "b", "name": "Second", "position": [-1, 0, 0],
         "components": [{"type": "ModelNodes", "model": "models/stranger.glb"}]}]})");
    // This fixture sets no scene builder of its own, and LoadSceneNow needs the one that turns a
    // scene file into objects.
    world.SetSceneBuilder([](Scene& scene) { return SceneFiles::Build(scene); });
    ASSERT_TRUE(world.LoadSceneNow("Hall"));
    std::vector<ModelNodes*> placed = world.FindObjectsOfType<ModelNodes>();
    ASSERT_EQ(placed.size(), 2u);
    for (ModelNodes* nodes : placed) {
        SCOPED_TRACE(nodes->gameObject().name());
        GameObject* head = nodes->NodeObject(nodes->model->FindNode("Head"));
        ASSERT_TRUE(head);
        EXPECT_TRUE(head->activeInHierarchy());
        EXPECT_TRUE(head->transform().IsChildOf(nodes->transform()));
        // The two objects stand at x = 1 and x = -1 and use the same model file, so a head near
        // its own object shows that each got its own set of nodes.
        EXPECT_NEAR(head->transform().position().x, nodes->transform().position().x, 1e-4f);
    }
    // The two children are Root and Body, which the template test finds by name.
    EXPECT_EQ(placed[0]->transform().Find("Stranger")->childCount(), 2u);
    EXPECT_EQ(log.ErrorCount(), 0);
}
