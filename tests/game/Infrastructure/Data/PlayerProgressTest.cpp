/*
 * Checks what a newly created progress record contains before anything is loaded into it. One
 * default, the locale index, depends on global state: it is taken from the selected locale at
 * construction, so the fixture puts the earlier selection back after each test.
 */
#include "Infrastructure/Data/PlayerProgress.h"
#include "localization/LocalizationSettings.h"

#include <gtest/gtest.h>

using namespace Infrastructure::Data;

namespace {

class PlayerProgressTest : public ::testing::Test {
protected:
    // Copies the locale itself, so the value outlasts the tests' own selections until TearDown.
    void SetUp() override { _selected = *Engine::LocalizationSettings::SelectedLocale(); }
    void TearDown() override { Engine::LocalizationSettings::SetSelectedLocale(_selected); }

private:
    Engine::Locale _selected;
};

} // namespace

TEST_F(PlayerProgressTest, FreshRecordHasTheNewGameAndDefaultSettings) {
    // Selected before the record is built, because the expected LocaleIndex of 0 below follows
    // from it.
    Engine::LocalizationSettings::SetSelectedLocale({"en"});
    const PlayerProgress progress;
    const GameProgress& game = progress.GameProgress;
    EXPECT_EQ(game.CurrentScene, "Room_1");
    EXPECT_TRUE(game.PositionOnLevels.empty());
    EXPECT_TRUE(game.CompletedDialogues.empty());
    EXPECT_TRUE(game.Quests.empty());
    EXPECT_TRUE(game.Notes.empty());
    EXPECT_TRUE(game.SavedItems.empty());
    EXPECT_EQ(game.Code, "");
    EXPECT_FALSE(game.IsLockOpen);
    EXPECT_EQ(game.Complexity, nullptr);
    EXPECT_TRUE(game.ActiveSpell);

    const SettingsProgress& settings = progress.SettingsProgress;
    EXPECT_EQ(settings.Sencitivity, 2.0f);
    EXPECT_EQ(settings.MusicVolume, 0.0f);
    EXPECT_EQ(settings.SoundsVolume, 0.0f);
    EXPECT_EQ(settings.LocaleIndex, 0);
    EXPECT_EQ(settings.QualityLevel, 1);
}

TEST_F(PlayerProgressTest, LocaleIndexStartsAtTheSelectedLocale) {
    const auto& locales = Engine::LocalizationSettings::AvailableLocales();
    for (std::size_t i = 0; i < locales.size(); ++i) {
        Engine::LocalizationSettings::SetSelectedLocale(locales[i]);
        // A new object each round, since the index is read on construction.
        EXPECT_EQ(SettingsProgress().LocaleIndex, static_cast<int>(i)) << locales[i].Identifier;
    }
}
