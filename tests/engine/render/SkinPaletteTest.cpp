/*
 * Checks the matrices that SkinPalette::Compute makes for skinning, first on the stranger model
 * and then on two hand-made joints. The fixture loads the model, places its nodes under an "Enemy"
 * object and gathers the world matrices of the skin's joints. The results fit the product
 * inverse(body world) × joint world × inverse bind, which carries a vertex from its bind position
 * to its posed position in the body's own space. In the bind pose that product is the identity, so
 * a moved bone shows up as a difference from it.
 */
#include "render/SkinPalette.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/EngineTypes.h"
#include "data/ModelAsset.h"
#include "data/ModelNodes.h"
#include "data/TypeRegistry.h"
#include "support/TestWorld.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using namespace Engine;

namespace {

constexpr float TOLERANCE = 1e-4f;

::testing::AssertionResult NearMatrix(const glm::mat4& actual, const glm::mat4& expected) {
    // glm stores matrices by column, so the first index is the column and the second is the row.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            if (std::abs(actual[column][row] - expected[column][row]) > TOLERANCE)
                return ::testing::AssertionFailure() << "element [" << column << "][" << row << "] is "
                                                     << actual[column][row] << ", expected " << expected[column][row];
    return ::testing::AssertionSuccess();
}

/// The stranger placed by ModelNodes in a fresh world, read from the game's assets.
class StrangerSkin : public ::testing::Test {
protected:
    // The world is a member and already exists when this body runs, which GameObject::Create
    // relies on. The types are registered and the asset root is set before the model is loaded,
    // and the model is assigned before Build creates the node objects.
    StrangerSkin() {
        RegisterEngineTypes(TypeRegistry::Instance());
        AssetDatabase::SetRoot(QR_ASSETS_DIR);
        model = AssetDatabase::Load<ModelAsset>("models/stranger.glb");
        enemy = &GameObject::Create("Enemy");
        auto& nodes = enemy->AddComponent<ModelNodes>();
        nodes.model = model;
        nodes.Build();
        placed = &nodes;
    }
    ~StrangerSkin() override { AssetDatabase::Clear(); }

    /// The palette of the stranger's body as its bones stand now.
    std::vector<glm::mat4> Palette() const {
        // Callers assert that the model was loaded before they come here. The model must also
        // contain a node named "Body" with a skin, because both lookups are used as indices
        // without a check.
        const int bodyNode = model->FindNode("Body");
        const ModelSkin& skin = model->skins[static_cast<std::size_t>(model->nodes[bodyNode].skin)];
        // The entries of skin.joints are node indices. Gathering the matrices in that order keeps
        // entry i in line with inverseBindMatrices[i], and another order would pair bones with the
        // wrong bind matrices.
        std::vector<glm::mat4> jointWorlds;
        for (int joint : skin.joints)
            jointWorlds.push_back(placed->NodeObject(joint)->transform().localToWorldMatrix());
        std::vector<glm::mat4> palette;
        SkinPalette::Compute(Body().localToWorldMatrix(), jointWorlds, skin.inverseBindMatrices, palette);
        return palette;
    }
    Transform& Body() const { return placed->NodeObject(model->FindNode("Body"))->transform(); }
    Transform& Bone(const char* name) const { return placed->NodeObject(model->FindNode(name))->transform(); }

    TestWorld world;
    // These three pointers are borrowed: the fixture does not delete what they point to.
    const ModelAsset* model = nullptr;
    GameObject* enemy = nullptr;
    ModelNodes* placed = nullptr;
};

} // namespace

// Moving the enemy by a matrix M changes both the body and its joints by M. In inverse(M × body) ×
// (M × joint) the two cancel, so the palette must not depend on where the enemy stands, how it is
// turned or how large it is.
TEST_F(StrangerSkin, BindPoseGivesIdentityWhereverTheBodyStands) {
    ASSERT_NE(model, nullptr);
    struct Case {
        const char* name;
        glm::vec3 position;
        float yaw;
        float scale;
    };
    for (const Case& where : {Case{"at the origin", {0, 0, 0}, 0.0f, 1.0f}, Case{"moved", {3, 0.5f, -7}, 0.0f, 1.0f},
                              Case{"turned and scaled", {-2, 0, 4}, 135.0f, 1.3f}}) {
        SCOPED_TRACE(where.name);
        // Position, rotation and scale are all set in each pass, so nothing is left over from the
        // case before.
        enemy->transform().SetPosition(where.position);
        enemy->transform().SetEulerAngles({0.0f, where.yaw, 0.0f});
        enemy->transform().SetLocalScale(glm::vec3(where.scale));
        const std::vector<glm::mat4> palette = Palette();
        ASSERT_EQ(palette.size(), 20u);
        for (std::size_t joint = 0; joint < palette.size(); ++joint)
            EXPECT_TRUE(NearMatrix(palette[joint], glm::mat4(1.0f))) << "joint " << joint;
    }
}

TEST_F(StrangerSkin, AMovedBoneCarriesItsVerticesInTheBodysSpace) {
    ASSERT_NE(model, nullptr);
    // The body turned a quarter round: a bone raised in the world is raised in the body's space too, and one
    // moved along the world's X moves along the body's Z.
    enemy->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    Transform& head = Bone("Head");
    // This is the head's place in the body's space, and it must be taken before the bone moves. It
    // serves as a sample vertex that sits exactly on the bone.
    const glm::vec3 bindHead = glm::vec3(glm::inverse(Body().localToWorldMatrix()) * glm::vec4(head.position(), 1.0f));
    head.SetPosition(head.position() + glm::vec3(1.0f, 0.25f, 0.0f));

    const std::vector<glm::mat4> palette = Palette();
    const std::size_t headJoint = 5; // Root, Hips, Spine, Chest, Neck, Head
    ASSERT_EQ(model->nodes[static_cast<std::size_t>(model->skins[0].joints[headJoint])].name, "Head");
    // The w of 1 makes this a point, so the translation in the palette matrix applies to it.
    const glm::vec3 moved = glm::vec3(palette[headJoint] * glm::vec4(bindHead, 1.0f));
    // An offset has a direction but no place, so mat3 drops the body's translation. The quarter
    // turn sends the 1.0 along world X to the body's Z and leaves the 0.25 along Y as it is.
    const glm::vec3 expected =
        bindHead + glm::vec3(glm::inverse(glm::mat3(Body().localToWorldMatrix())) * glm::vec3(1.0f, 0.25f, 0.0f));
    EXPECT_NEAR(moved.x, expected.x, TOLERANCE);
    EXPECT_NEAR(moved.y, expected.y, TOLERANCE);
    EXPECT_NEAR(moved.z, expected.z, TOLERANCE);
    // The absolute value leaves open which way along Z the bone went.
    EXPECT_NEAR(std::abs(expected.z - bindHead.z), 1.0f, TOLERANCE) << "world X is the turned body's Z";
    // Bones that did not move keep their vertices where they were.
    EXPECT_TRUE(NearMatrix(palette[0], glm::mat4(1.0f)));
}

// The palette gets one entry per joint matrix, two here, although there is a single inverse bind.
// Joint 0 moves up 2 and its inverse bind moves down 2, which gives the identity. Joint 1 has no
// inverse bind, so its world matrix comes through unchanged.
TEST(SkinPalette, AJointWithoutAnInverseBindTakesTheIdentity) {
    const std::vector<glm::mat4> jointWorlds = {glm::translate(glm::mat4(1.0f), glm::vec3(0, 2, 0)),
                                                glm::translate(glm::mat4(1.0f), glm::vec3(1, 0, 0))};
    const std::vector<glm::mat4> inverseBinds = {glm::translate(glm::mat4(1.0f), glm::vec3(0, -2, 0))};
    std::vector<glm::mat4> palette;
    SkinPalette::Compute(glm::mat4(1.0f), jointWorlds, inverseBinds, palette);
    ASSERT_EQ(palette.size(), 2u);
    EXPECT_TRUE(NearMatrix(palette[0], glm::mat4(1.0f)));
    EXPECT_TRUE(NearMatrix(palette[1], jointWorlds[1]));
}
