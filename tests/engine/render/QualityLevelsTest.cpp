/*
 * Starts the game's world twice over the same preference folder and checks which quality level the
 * second start takes. The first world lives in a block of its own, so it is gone before the second
 * is made and only the stored preferences link the two. Levels count from 0: Low, Medium, High.
 */
#include "render/QualityLevels.h"
#include "data/PreferenceStore.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using Engine::PreferenceStore;
using Engine::QualityLevels;

namespace {

/// The game's quality levels (Low, Medium, High; Medium by default) with a preference store in a folder of its own,
/// so one test can start the game twice over the same stored preferences.
class StoredRenderQuality : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qr-quality-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::unique_ptr<TestWorld> Start() const {
        Engine::ModuleOptions options;
        options.navigation = false;
        options.assetsRoot = QR_ASSETS_DIR;
        options.dataFolder = _folder;
        return std::make_unique<TestWorld>(options);
    }

    static QualityLevels& Quality(TestWorld& world) { return *world.Find<QualityLevels>(); }

private:
    std::filesystem::path _folder;
};

} // namespace

TEST_F(StoredRenderQuality, AChosenLevelIsInEffectAtTheNextStart) {
    {
        std::unique_ptr<TestWorld> first = Start();
        ASSERT_EQ(Quality(*first).GetQualityLevel(), 1) << "Medium until the player chooses";
        // The second argument asks for the expensive changes too, and a choice made with it is the
        // kind that gets stored.
        Quality(*first).SetQualityLevel(0, true);
        ASSERT_TRUE(first->Find<PreferenceStore>()->Save());
    }
    std::unique_ptr<TestWorld> second = Start();
    EXPECT_EQ(Quality(*second).GetQualityLevel(), 0);
    EXPECT_EQ(Quality(*second).current().name, "Low");
}

TEST_F(StoredRenderQuality, OnlyAChoiceWithItsExpensiveChangesIsRemembered) {
    {
        std::unique_ptr<TestWorld> first = Start();
        Quality(*first).SetQualityLevel(2, false);
        EXPECT_EQ(Quality(*first).GetQualityLevel(), 2);
        ASSERT_TRUE(first->Find<PreferenceStore>()->Save());
    }
    // The world made by Start() lives until the end of this statement, long enough for the
    // reference into it.
    EXPECT_EQ(Quality(*Start()).GetQualityLevel(), 1);
}

TEST_F(StoredRenderQuality, AStoredLevelThatIsNoLevelGivesTheDefaultWithAWarning) {
    for (const char* stored : {"7", "-1", "high", ""}) {
        SCOPED_TRACE(stored);
        {
            std::unique_ptr<TestWorld> first = Start();
            // Written straight to the store, since this value would not come from choosing a
            // level.
            first->Find<PreferenceStore>()->SetString(QualityLevels::STORED_LEVEL_KEY, stored);
            ASSERT_TRUE(first->Find<PreferenceStore>()->Save());
        }
        // Set up before the second start, which is when the stored level is read and the warning
        // given.
        LogCapture log;
        EXPECT_EQ(Quality(*Start()).GetQualityLevel(), 1);
        EXPECT_TRUE(log.HasWarning("stored rendering quality"));
    }
}
