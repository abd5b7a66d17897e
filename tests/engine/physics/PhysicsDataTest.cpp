/*
 * Follows physics data from JSON files into live objects: layer names from the project settings,
 * colliders and masks from templates, and the errors logged for values that cannot be used. Each
 * test has a temporary folder as its asset root. Load writes a template there, fetches it through
 * Resources and instantiates it, after which the tests read the components, cast rays at them or
 * search the captured log.
 */
#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/EngineTypes.h"
#include "data/Instantiate.h"
#include "data/ProjectSettings.h"
#include "data/Resources.h"
#include "data/TypeRegistry.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterController.h"
#include "physics/LayerMask.h"
#include "physics/MeshCollider.h"
#include "physics/Physics.h"
#include "physics/PhysicsTypes.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace Engine;

namespace {

// Carries two masks so that a template can set them by key. It is registered as
// PhysicsTestMaskHolder, the type name the templates below must use.
class MaskHolder : public Behaviour {
public:
    LayerMask named;
    LayerMask bits;
    static void Describe(TypeBuilder<MaskHolder>& type) {
        type.Field("named", &MaskHolder::named).Field("bits", &MaskHolder::bits);
    }
};

/// An asset folder of its own: layers named as the game names them, and templates written by each test.
class PhysicsData : public ::testing::Test {
protected:
    // The running test's name is part of the folder name, so tests do not share templates. The
    // layer file has to exist before the settings are reloaded, and the types have to be
    // registered before a template names them.
    PhysicsData()
        : _folder(std::filesystem::temp_directory_path() /
                  ("qr-physics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // A name's place in the list is its layer number: Default is 0, Ground 6 and Player 7. The
        // empty entry leaves layer 3 unnamed.
        Write("project/layers.json",
              R"({"layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "Ground", "Player"]})");
        AssetDatabase::SetRoot(_folder);
        ProjectSettings::Reload();
        RegisterEngineTypes(TypeRegistry::Instance());
        RegisterPhysicsTypes(TypeRegistry::Instance());
        TypeRegistry::Instance().Register<MaskHolder>("PhysicsTestMaskHolder");
    }

    ~PhysicsData() override {
        ProjectSettings::Reload();
        // With an error code the removal reports failure instead of throwing, and an exception
        // leaving a destructor would end the whole test run.
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    void Write(const std::string& path, const std::string& text) {
        // An output stream does not create missing folders.
        std::filesystem::create_directories((_folder / path).parent_path());
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // anything reads it.
        std::ofstream(_folder / path) << text;
    }

    // Takes the root object as JSON text and wraps it into a template file. Returns null when the
    // template cannot be loaded.
    GameObject* Load(const std::string& name, const std::string& root) {
        Write("resources/" + name + ".json", R"({"root": )" + root + "}");
        Template* found = Resources::Load(name);
        return found ? Instantiate(*found) : nullptr;
    }

    // Declared before the world and so destroyed after it, which keeps the log capturing while the
    // world is torn down.
    LogCapture log;
    TestWorld world;

private:
    std::filesystem::path _folder;
};

} // namespace

TEST_F(PhysicsData, LayersAreFoundByNameOrNumber) {
    struct Case {
        const char* name;
        int layer;
    };
    // A number from 0 to 31 counts even if its layer has no name, as 9 shows. Numbers outside that
    // range, unknown or empty names and text with trailing characters give -1.
    const Case cases[] = {{"Ground", 6}, {"Player", 7}, {"Default", 0}, {"9", 9}, {"31", 31},
                          {"32", -1},    {"-1", -1},    {"Nope", -1},   {"", -1}, {"6x", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(LayerMask::LayerToName(6), "Ground");
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Player"}), (1 << 6) | (1 << 7));
    // An unknown name adds no bit and logs a warning, while the known one still counts.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Grund"}), 1 << 6);
    EXPECT_TRUE(log.HasWarning("there is no layer 'Grund'"));
    EXPECT_TRUE(LayerMask(LayerMask::GetMask({"Player"})).Contains(7));
}

TEST_F(PhysicsData, CollidersAndMasksAreReadFromATemplate) {
    GameObject* crate = Load("Crate", R"({
        "name": "Crate", "layer": "Ground", "position": [0, 0, 5],
        "components": [
            {"type": "BoxCollider", "size": [2, 1, 2], "center": [0, 0.5, 0], "isTrigger": true, "kinematic": true},
            {"type": "PhysicsTestMaskHolder", "named": ["Ground", "Player", 9], "bits": 4294967295}
        ],
        "children": [
            {"name": "Guard", "position": [3, 0, 0], "components": [
                {"type": "CharacterController", "height": 1.8, "radius": 0.4, "center": [0, 0.9, 0],
                 "slopeLimit": 50, "stepOffset": 0.2, "skinWidth": 0.05, "enabled": false}]},
            {"name": "Floor", "components": [{"type": "MeshCollider", "primitive": "Plane"}]}
        ]})");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(log.ErrorCount(), 0);

    auto* box = crate->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), glm::vec3(2, 1, 2));
    EXPECT_EQ(box->center(), glm::vec3(0, 0.5f, 0));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_TRUE(box->movesItself());
    auto* masks = crate->GetComponent<MaskHolder>();
    // Names and numbers mix in one list: 64 + 128 + 512 = 704.
    EXPECT_EQ(masks->named.value(), (1 << 6) | (1 << 7) | (1 << 9));
    // A bare number is taken as the bits themselves. 4294967295 has all 32 set, which reads as -1
    // in a signed int.
    EXPECT_EQ(masks->bits.value(), ~0);

    auto* guard = crate->GetComponentInChildren<CharacterController>(true);
    ASSERT_NE(guard, nullptr);
    EXPECT_FLOAT_EQ(guard->height(), 1.8f);
    EXPECT_FLOAT_EQ(guard->radius(), 0.4f);
    EXPECT_FLOAT_EQ(guard->slopeLimit(), 50.0f);
    EXPECT_FLOAT_EQ(guard->stepOffset(), 0.2f);
    EXPECT_FLOAT_EQ(guard->skinWidth(), 0.05f);
    EXPECT_FALSE(guard->enabled());

    // The trigger box stands on the plane, 5 m ahead, on the Ground layer.
    RaycastHit hit;
    // The box is 2 m deep around z = 5, so its near face is 4 m away. The mask lets only Ground
    // through, which proves that the layer was read too.
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 10.0f, LayerMask::GetMask({"Ground"})));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    // At z = 1 the ray passes in front of the box and can only land on the plane, which is centred
    // below the box.
    ASSERT_TRUE(Physics::Raycast({0, 3, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Floor");
    // The guard's place is relative to the crate, which puts it at (3, 0, 5), right in the ray's
    // way.
    EXPECT_FALSE(Physics::Raycast({3, 1, 10}, {0, 0, -1}, 20.0f)) << "the disabled guard blocks nothing";
}

TEST_F(PhysicsData, BadLayerMasksAreErrorsNamingTheFileAndPlace) {
    struct Case {
        const char* value;
        const char* error;
    };
    // The first two are lists with a bad entry; the last two are not a list or a whole number.
    // Unlike GetMask, a template treats an unknown name as an error.
    const Case cases[] = {
        {R"(["Ground", "Nowhere"])", "no layer is named 'Nowhere'"},
        {R"([40])", "a number from 0 to 31"},
        {R"("Ground")", "expected a layer mask"},
        {R"(1.5)", "expected a layer mask"},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Otherwise an error from an earlier case could satisfy this one.
        log.Clear();
        // A file name for each case lets the test check that the message names the right file.
        const std::string name = "Masks" + std::to_string(index++);
        GameObject* loaded =
            Load(name, std::string(R"({"components": [{"type": "PhysicsTestMaskHolder", "named": )") + c.value + "}]}");
        // One bad field refuses the whole object, not just the mask.
        EXPECT_EQ(loaded, nullptr) << c.value;
        EXPECT_TRUE(log.HasError(c.error)) << c.value;
        EXPECT_TRUE(log.HasError(name + ".json")) << c.value;
    }
}

TEST_F(PhysicsData, AnUnusableMeshIsLoggedAndLeftOut) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> vertices;
        std::vector<int> triangles;
        const char* primitive;
        const char* error;
    };
    // Three meshes fail on their triangle list: none at all, two indices where three make a
    // triangle, and index 3 where the vertices are 0 to 2. The last fails on its primitive name.
    const Case cases[] = {
        {"Empty", {}, {}, "", "the mesh has no triangles"},
        {"Ragged", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}, "", "not a multiple of 3"},
        {"Stray", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}, "", "triangle index 3 is outside the 3 vertices"},
        {"Odd", {}, {}, "Sphere", "unknown primitive 'Sphere'"},
    };
    for (const Case& c : cases) {
        log.Clear();
        auto& mesh = GameObject::Create(c.name).AddComponent<MeshCollider>();
        mesh.SetMesh(c.vertices, c.triangles);
        mesh.SetPrimitive(c.primitive);
        // The sphere reaches well past the vertices used here, so a shape left in the world would
        // be found.
        EXPECT_FALSE(Physics::CheckSphere(glm::vec3(0.0f), 5.0f)) << c.name;
        EXPECT_TRUE(log.HasError(c.error)) << c.name;
        // The message must also quote the object's name, so the faulty mesh can be found in a
        // level.
        EXPECT_TRUE(log.HasError(std::string("'") + c.name + "'")) << c.name;
        world.DestroyImmediate(mesh.gameObject());
    }
}
