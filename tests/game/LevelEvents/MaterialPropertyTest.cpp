/*
 * Tests a component that raises a dissolve value step by step on the materials of chosen parts.
 * Build makes a small scene for a given speed, ChangeProperty starts a run, and Run ticks the
 * world while noting when the watched part's value changes. The tests then judge the values and
 * the number of frames between them. They also cover overlapping runs, a run that does not end by
 * itself, and a part destroyed midway.
 */
#include "LevelEvents/MaterialProperty.h"
#include "GameTypes.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/JsonDocument.h"
#include "data/SceneFiles.h"
#include "data/TypeRegistry.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using Engine::Material;

namespace {

constexpr double MATERIAL_FRAME = 1.0 / 60.0;

/// A character of two parts and a bystander, all with the same shared material, and the component that dissolves
/// the two parts.
class MaterialPropertyTest : public ::testing::Test {
protected:
    // One change of the watched value, with the count of frames ticked since the test began.
    struct Applied {
        int frame;
        float value;
    };

    MaterialPropertyTest() {
        RegisterGameTypes(Engine::TypeRegistry::Instance());
        Engine::AssetDatabase::SetRoot(QR_ASSETS_DIR);
    }
    ~MaterialPropertyTest() override { Engine::AssetDatabase::Clear(); }

    // The three renderers name the same material, but `_girlParts` lists the head and the body
    // only, which leaves the wall as the untouched comparison. Must be called before Run, which
    // needs `watched`.
    void Build(float changeSpeed) {
        const std::string text = R"({"objects": [
            {"id": "head", "name": "Head", "components": [
                {"type": "MeshRenderer", "mesh": "sphere", "material": "data/room_materials.json#wall"}]},
            {"id": "body", "name": "Body", "components": [
                {"type": "MeshRenderer", "mesh": "capsule", "material": "data/room_materials.json#wall"}]},
            {"id": "wall", "name": "Wall", "components": [
                {"type": "MeshRenderer", "mesh": "box", "material": "data/room_materials.json#wall"}]},
            {"id": "girl", "name": "Girl", "components": [
                {"type": "MaterialProperty", "_girlParts": ["#head", "#body"], "_changeSpeed": )" +
                                 std::to_string(changeSpeed) + R"(}]}]})";
        std::string error;
        std::shared_ptr<const Engine::JsonDocument> document = Engine::JsonDocument::Parse(text, "scenes/Girl", error);
        ASSERT_TRUE(document) << error;
        world.SetSceneBuilder([document](Engine::Scene& scene) { return Engine::SceneFiles::Build(scene, *document); });
        ASSERT_TRUE(world.LoadSceneNow("Girl"));
        property = world.FindObjectOfType<MaterialProperty>();
        ASSERT_TRUE(property);
        head = Renderer("Head");
        body = Renderer("Body");
        wall = Renderer("Wall");
        watched = head;
    }

    Engine::MeshRenderer* Renderer(const std::string& name) {
        for (Engine::MeshRenderer* renderer : world.FindObjectsOfType<Engine::MeshRenderer>())
            if (renderer->gameObject().name() == name)
                return renderer;
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }

    static float Dissolve(const Engine::MeshRenderer& renderer) {
        const Material* material = renderer.drawnMaterial();
        // The -1 for a renderer that draws no material lies outside the dissolve values, so it
        // cannot pass for a real one.
        return material ? material->GetFloat(Material::DISSOLVE_PARAMETER) : -1.0f;
    }

    /// Ticks, noting each frame in which the watched part's value changes (its first value included).
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Tick(MATERIAL_FRAME);
            // Not reset between calls to Run, so frames from separate runs can be subtracted from
            // each other.
            ++frame;
            const Material& material = *watched->drawnMaterial();
            // Before the first step the material has no such value. Skipping those frames lets the
            // initial 0 be recorded when it is really applied.
            if (!material.HasFloat(Material::DISSOLVE_PARAMETER))
                continue;
            const float value = material.GetFloat(Material::DISSOLVE_PARAMETER);
            // Equal values in a row leave one entry, so a step that applies the same number again
            // does not show up here.
            if (applied.empty() || applied.back().value != value)
                applied.push_back({frame, value});
        }
    }

    LogCapture log;
    TestWorld world;
    MaterialProperty* property = nullptr;
    Engine::MeshRenderer* head = nullptr;
    Engine::MeshRenderer* body = nullptr;
    Engine::MeshRenderer* wall = nullptr;
    // The part whose changes Run records. It must be alive whenever Run is called.
    Engine::MeshRenderer* watched = nullptr;
    std::vector<Applied> applied;
    int frame = 0;

private:
};

// Frames of 1/60 s between two values: the routine waits 0.1 s of game time, which the frames reach at the sixth or
// the seventh.
constexpr int STEP_MIN_FRAMES = 6;
constexpr int STEP_MAX_FRAMES = 7;

TEST_F(MaterialPropertyTest, TenValuesFromZeroToNineTenthsOneEveryTenthOfASecond) {
    Build(6.0f);
    property->ChangeProperty();
    // Ten steps of six or seven frames end between frames 60 and 70; the remaining frames would
    // reveal an eleventh value.
    Run(180);
    ASSERT_EQ(applied.size(), 10u);
    for (std::size_t i = 0; i < applied.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(applied[i].value, 0.1f * static_cast<float>(i), 1e-5f);
        // The first gap is counted from frame 0, which shows that the routine waits once before it
        // applies 0.
        const int gap = applied[i].frame - (i == 0 ? 0 : applied[i - 1].frame);
        EXPECT_GE(gap, STEP_MIN_FRAMES);
        EXPECT_LE(gap, STEP_MAX_FRAMES);
    }
    // The value that would reach 1 is never applied.
    EXPECT_NEAR(Dissolve(*head), 0.9f, 1e-5f);
    EXPECT_NEAR(Dissolve(*body), 0.9f, 1e-5f);
}

TEST_F(MaterialPropertyTest, OnlyThePartsOwnMaterialInstancesChange) {
    Build(6.0f);
    // Taken from the wall, which is not among the parts, so this is the material as the asset
    // gives it.
    const Material* shared = wall->sharedMaterial();
    ASSERT_TRUE(shared);
    EXPECT_EQ(head->sharedMaterial(), shared);
    ASSERT_EQ(property->materials().size(), 2u);
    // The component holds the very instances the renderers use, in the order of `_girlParts`.
    EXPECT_EQ(property->materials()[0].get(), &head->material());
    EXPECT_EQ(property->materials()[1].get(), &body->material());
    property->ChangeProperty();
    // Thirty frames cover at least four steps, enough for the value to have left 0.
    Run(30);
    EXPECT_GT(Dissolve(*head), 0.0f);
    EXPECT_FALSE(shared->HasFloat(Material::DISSOLVE_PARAMETER));
    EXPECT_FALSE(wall->drawnMaterial()->HasFloat(Material::DISSOLVE_PARAMETER));
}

TEST_F(MaterialPropertyTest, ASecondCallStartsAgainFromZeroWhileTheFirstRunsOn) {
    Build(6.0f);
    property->ChangeProperty();
    // The steps fall six or seven frames apart, so after 33 frames the value is 0.3 or 0.4.
    Run(33);
    const float before = Dissolve(*head);
    EXPECT_GE(before, 0.3f);
    const int called = frame;
    // With the list empty, the next Run records the current value again on its first frame, even
    // though nothing has changed. The search below therefore looks for an exact 0, not for the
    // first entry.
    applied.clear();
    property->ChangeProperty();
    Run(200);

    const auto restart = std::find_if(applied.begin(), applied.end(), [](const Applied& a) { return a.value == 0.0f; });
    ASSERT_NE(restart, applied.end()) << "the second run starts from 0";
    EXPECT_LE(restart->frame - called, STEP_MAX_FRAMES);
    // Both runs go on setting the same materials in turn, so the values jump back and forth until the first ends.
    const auto higher = std::find_if(restart, applied.end(), [before](const Applied& a) { return a.value > before; });
    ASSERT_NE(higher, applied.end());
    EXPECT_TRUE(std::any_of(higher, applied.end(), [](const Applied& a) { return a.value < 0.5f; }));
    // The two arrivals at 0.9 are separate entries because the second run, which is behind, sets a
    // lower value between them.
    const auto ends = std::count_if(applied.begin(), applied.end(),
                                    [](const Applied& a) { return std::abs(a.value - 0.9f) < 1e-5f; });
    EXPECT_EQ(ends, 2) << "each run reaches 0.9 once";
    EXPECT_NEAR(applied.back().value, 0.9f, 1e-5f);
    // The last change is the second run's tenth step, so it falls 60 to 70 frames after the second
    // call.
    EXPECT_GE(applied.back().frame - called, 10 * STEP_MIN_FRAMES);
    EXPECT_LE(applied.back().frame - called, 10 * STEP_MAX_FRAMES);
    EXPECT_EQ(Dissolve(*body), Dissolve(*head));
}

TEST_F(MaterialPropertyTest, ASpeedOfZeroKeepsApplyingZeroUntilTheComponentIsDestroyed) {
    Build(0.0f);
    property->ChangeProperty();
    for (int round = 0; round < 5; ++round) {
        // With a speed of 0 the value does not grow, so the routine has no end of its own.
        // Overwriting it with 0.5 makes the next step visible, and seven frames are enough for one
        // to come.
        head->material().SetFloat(Material::DISSOLVE_PARAMETER, 0.5f);
        Run(STEP_MAX_FRAMES);
        EXPECT_EQ(Dissolve(*head), 0.0f) << "round " << round;
    }
    world.Destroy(*property);
    // Lets the destruction take effect before 0.5 is written. The 30 frames after that span at
    // least four steps, and the value has to survive them.
    Run(1);
    head->material().SetFloat(Material::DISSOLVE_PARAMETER, 0.5f);
    Run(30);
    EXPECT_EQ(Dissolve(*head), 0.5f);
}

TEST_F(MaterialPropertyTest, ADestroyedPartIsSkipped) {
    Build(6.0f);
    property->ChangeProperty();
    Run(20);
    // Run reads the watched renderer on each frame, so it must be pointed at the body before the
    // head is destroyed.
    watched = body;
    world.Destroy(head->gameObject());
    // By now two or three values have been applied, so the head goes away in the middle of a run
    // and the body must still reach the end.
    Run(200);
    EXPECT_NEAR(Dissolve(*body), 0.9f, 1e-5f);
    EXPECT_EQ(log.ErrorCount(), 0);
}

} // namespace
