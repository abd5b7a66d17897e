/*
 * Loads a one-lamp scene from JSON text, ticks the world and compares the light's intensity with
 * the flicker pattern. The light shows its own intensity times the factor of the current step. For
 * letters the factor is the distance from 'a' divided by 12, so 'a' is 0, 'm' is 1 and 'z' is
 * 25/12. Samples start at 0.05 s, in the middle of a step, to keep clear of its edges.
 */
#include "render/LightFlicker.h"

#include "GameTypes.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/JsonDocument.h"
#include "data/SceneFiles.h"
#include "data/TypeRegistry.h"
#include "render/Light.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// A quarter of a step of the patterns below (10 steps a second), so that samples fall inside steps.
constexpr double FLICKER_FRAME = 0.025;

/// A lamp of intensity 2 with a flicker read from scene data, as a level gives it.
class LightFlickerTest : public ::testing::Test {
protected:
    LightFlickerTest() {
        RegisterGameTypes(TypeRegistry::Instance());
        AssetDatabase::SetRoot(QR_ASSETS_DIR);
    }
    ~LightFlickerTest() override {
        // Done here and not at the end of a test, because a failed ASSERT leaves the test early
        // and would skip it.
        Time::SetTimeScale(1.0f);
        AssetDatabase::Clear();
    }

    // Takes the flicker's fields as bare JSON text without braces. A failed ASSERT leaves only
    // this method, and the test runs on.
    void Build(const std::string& flicker) {
        const std::string text = R"({"objects": [{"id": "lamp", "name": "Lamp", "components": [
            {"type": "Light", "intensity": 2.0}, {"type": "LightFlicker", )" +
                                 flicker + "}]}]}";
        std::string error;
        std::shared_ptr<const JsonDocument> document = JsonDocument::Parse(text, "scenes/Flicker", error);
        ASSERT_TRUE(document) << error;
        world.SetSceneBuilder([document](Scene& scene) { return SceneFiles::Build(scene, *document); });
        ASSERT_TRUE(world.LoadSceneNow("Flicker"));
        light = world.FindObjectOfType<Light>();
        flickerer = world.FindObjectOfType<LightFlicker>();
        ASSERT_TRUE(light && flickerer);
    }

    /// The light's intensity after each group of frames.
    std::vector<float> Sample(const std::vector<int>& frames) {
        std::vector<float> seen;
        for (int count : frames) {
            for (int i = 0; i < count; ++i)
                world.Tick(FLICKER_FRAME);
            seen.push_back(light->intensity());
        }
        return seen;
    }

    LogCapture log;
    TestWorld world;
    Light* light = nullptr;
    LightFlicker* flickerer = nullptr;
};

TEST_F(LightFlickerTest, TheLightFollowsItsPatternStepByStepInGameTime) {
    struct Case {
        const char* what;
        std::string flicker;
        std::vector<float> expected; // at 0.05 s, then every 0.1 s
    };
    // At 10 steps a second the samples at 0.05, 0.15, 0.25 and 0.35 s fall in steps 0 to 3. "maz"
    // gives 2 × 1, 2 × 0, 2 × 25/12 and, starting over, 2 again. At rate 5 a step lasts 0.2 s, so
    // two samples fall in each.
    const std::vector<Case> cases = {
        {"letters, looping", R"("pattern": "maz")", {2.0f, 0.0f, 2.0f * 25.0f / 12.0f, 2.0f}},
        {"factors win over letters", R"("pattern": "aaaa", "intensities": [1, 0.5, 0.25])", {2.0f, 1.0f, 0.5f, 2.0f}},
        {"no loop: the last step holds", R"("intensities": [0.5, 1], "loop": false)", {1.0f, 2.0f, 2.0f, 2.0f}},
        {"half the rate", R"("pattern": "ma", "rate": 5)", {2.0f, 2.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.flicker);
        const std::vector<float> seen = Sample({2, 4, 4, 4});
        ASSERT_EQ(seen.size(), c.expected.size());
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.expected[i], 1e-4f) << "sample " << i;
    }
}

TEST_F(LightFlickerTest, APausedGameHoldsTheFlicker) {
    Build(R"("pattern": "ma")");
    // Six frames are 0.15 s, inside 'a'. Sixteen paused frames add nothing, and four more reach
    // 0.25 s, where the pattern is back at 'm'.
    Sample({6});
    ASSERT_FLOAT_EQ(light->intensity(), 0.0f);
    Time::SetTimeScale(0.0f);
    EXPECT_EQ(Sample({8, 8}), (std::vector<float>{0.0f, 0.0f}));
    Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(Sample({4})[0], 2.0f);
}

TEST_F(LightFlickerTest, StoppingGivesTheLightBackItsOwnIntensityAndASwitchKeepsItsSay) {
    Build(R"("pattern": "za", "playOnStart": false)");
    EXPECT_EQ(Sample({2, 4}), (std::vector<float>{2.0f, 2.0f})) << "waits to be started";
    flickerer->StartFlicker();
    EXPECT_GT(Sample({2})[0], 4.0f);
    flickerer->StopFlicker();
    EXPECT_FLOAT_EQ(light->intensity(), 2.0f);

    // A switch turns the flickering lamp off, then on at another brightness.
    flickerer->StartFlicker();
    light->SetIntensity(0.0f);
    EXPECT_EQ(Sample({4, 4}), (std::vector<float>{0.0f, 0.0f}));
    light->SetIntensity(1.0f);
    // Four frames are one step, so of the two samples one falls in 'z' and one in 'a', whatever
    // the phase. The larger is 1 × 25/12.
    const std::vector<float> seen = Sample({1, 4});
    EXPECT_NEAR(std::max(seen[0], seen[1]), 25.0f / 12.0f, 1e-4f);
    flickerer->gameObject().SetActive(false);
    // The value the switch set last comes back, not the 2 from the scene.
    EXPECT_FLOAT_EQ(light->intensity(), 1.0f);
}

TEST_F(LightFlickerTest, ALetterOutsideThePatternAlphabetIsReportedAndTakenAsTheLightsOwn) {
    Build(R"("pattern": "a#")");
    EXPECT_TRUE(log.HasError("LightFlicker on 'Lamp'"));
    EXPECT_EQ(Sample({2, 4}), (std::vector<float>{0.0f, 2.0f}));
}

} // namespace
