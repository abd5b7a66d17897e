/*
 * Follows the difficulty from the preset files through the menu's controller into the service, and
 * from there into and out of the progress record. The service and the record share one
 * ComplexityData object by pointer, so picking a preset has to create a new object and not change
 * the current one. The fixture registers a service before a menu scene is loaded, since the
 * controller applies its default through it. Expected values are read from the presets themselves,
 * except in the one test that pins their numbers.
 */
#include "Infrastructure/Data/DataExtentions.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Services/ComplexityController.h"
#include "Infrastructure/Services/ComplexityService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "StaticData/ComplexityData.h"
#include "StaticData/ComplexityLevel.h"
#include "core/GameObject.h"
#include "data/AssetDatabase.h"
#include "game/Infrastructure/Services/StatusWorld.h"
#include "localization/LocalizeStringEvent.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Infrastructure;
using Services::ComplexityService;
using StaticData::ComplexityData;
using StaticData::ComplexityLevel;

namespace {

// The main menu's description text, its difficulty controller with Normal as default, and a button for Hard.
constexpr const char* MENU = R"({"objects": [
  {"id": "menu", "name": "Menu", "components": [
    {"type": "Text"},
    {"type": "LocalizeStringEvent"},
    {"type": "ComplexityController", "descriptionText": "#menu/LocalizeStringEvent", "stringTable": "Complexity",
     "_defaultComplexity": "data/complexity.json#2"}]},
  {"id": "hard", "name": "Hard", "components": [
    {"type": "Button", "onClick": [
      {"target": "#menu/ComplexityController", "method": "SetComplexity", "arg": "data/complexity.json#3"}]}]}
]})";

// The part after the # is the preset's id within the file: 1 is easy, 2 normal and 3 hard.
ComplexityLevel* Preset(int id) {
    return Engine::AssetDatabase::Load<ComplexityLevel>("data/complexity.json#" + std::to_string(id));
}

// The values are copied from the preset and never recalculated, so exact comparison of floats is
// right here. A null data ends just this helper, before the reads below; the calling test
// continues.
void ExpectDifficulty(const ComplexityData* data, const ComplexityLevel& preset) {
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->WalkingSpeed, preset.WalkingSpeed);
    EXPECT_EQ(data->RunningSpeed, preset.RunningSpeed);
    EXPECT_EQ(data->LookingAngle, preset.LookingAngle);
    EXPECT_EQ(data->LookingDistance, preset.LookingDistance);
    EXPECT_EQ(data->HearingRadius, preset.HearingRadius);
    EXPECT_EQ(data->CooldownTime, preset.CooldownTime);
}

// Searches messages of every kind, unlike HasError, because the creation of a difficulty is logged
// without being an error.
bool Logged(const LogCapture& log, const std::string& text) {
    for (const LogCapture::Entry& entry : log.Messages())
        if (entry.text.find(text) != std::string::npos)
            return true;
    return false;
}

/// The menu scene on the game's own presets, with the test's description table.
class Difficulty : public StatusWorld {
protected:
    Difficulty() {
        // Descriptions come from the test's own tables, so the expected sentences do not depend on
        // the game's texts.
        Engine::LocalizationDatabase::SetTablesFolder(std::string(QR_FIXTURES_DIR) + "/status/localization");
        // The member's initializer has run before this body, so the service already exists. The
        // test and the registry then share the one object.
        Services::ServiceLocator::Container().RegisterService<ComplexityService>(service);
    }

    // Loading the scene is enough to apply the default preset. Calling it again stands for a
    // return to the menu.
    void OpenMenu() { ASSERT_TRUE(LoadScene(MENU)); }
    std::string Description() { return Find("Menu").GetComponent<Engine::Text>()->text(); }
    void PickHard() { Find("Hard").GetComponent<Engine::Button>()->Press(); }

    std::shared_ptr<ComplexityService> service = std::make_shared<ComplexityService>();
};

} // namespace

TEST_F(Difficulty, ThePresetsGrowHarderFromEasyToHard) {
    struct Expected {
        int id;
        float walking, running, angle, distance, hearing, cooldown;
        const char* key;
    };
    const std::vector<Expected> presets = {
        {1, 1.2f, 3.0f, 50.0f, 8.0f, 4.0f, 3.0f, "Complexity_Easy"},
        {2, 1.5f, 3.8f, 60.0f, 12.0f, 6.0f, 5.0f, "Complexity_Normal"},
        {3, 1.8f, 4.5f, 75.0f, 16.0f, 9.0f, 8.0f, "Complexity_Hard"},
    };
    for (const Expected& e : presets) {
        SCOPED_TRACE(e.key);
        const ComplexityLevel* preset = Preset(e.id);
        ASSERT_NE(preset, nullptr);
        const ComplexityLevel expected(e.walking, e.running, e.angle, e.distance, e.hearing, e.cooldown, e.key);
        // Compares through a ComplexityData built from the preset, so both the numbers in the file
        // and their conversion are checked.
        ExpectDifficulty(std::make_unique<ComplexityData>(*preset).get(), expected);
        EXPECT_EQ(preset->DescriptionKey, e.key);
        // Chasing is faster than walking, or the enemy could never catch up.
        EXPECT_GT(preset->RunningSpeed, preset->WalkingSpeed);
    }
    // Harder: the enemy sees further and wider, hears further and keeps a lost chase up for longer.
    for (int id = 1; id < 3; ++id) {
        // Each preset is compared with the next one, 1 with 2 and then 2 with 3, so the loop stops
        // before the last id.
        EXPECT_LT(Preset(id)->LookingDistance, Preset(id + 1)->LookingDistance);
        EXPECT_LT(Preset(id)->HearingRadius, Preset(id + 1)->HearingRadius);
        EXPECT_LT(Preset(id)->CooldownTime, Preset(id + 1)->CooldownTime);
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

// The comparisons of CurrentComplexityLevel here are between pointers: loading and saving must
// pass on the very same object, not an equal copy.
TEST_F(Difficulty, TheServiceSharesTheStoredDifficultyWithTheRecord) {
    auto chosen = std::make_shared<ComplexityData>();
    service->CurrentComplexityLevel = chosen;

    Data::PlayerProgress none;
    service->LoadProgress(none);
    EXPECT_EQ(service->CurrentComplexityLevel, chosen) << "a record without a difficulty keeps the chosen one";

    Data::PlayerProgress stored;
    stored.GameProgress.Complexity = std::make_shared<ComplexityData>();
    service->LoadProgress(stored);
    EXPECT_EQ(service->CurrentComplexityLevel, stored.GameProgress.Complexity);

    // The record that had no difficulty now receives the one taken from the other record.
    service->SaveProgress(none);
    EXPECT_EQ(none.GameProgress.Complexity, stored.GameProgress.Complexity);
}

TEST_F(Difficulty, TheMenuAppliesItsDefaultAndShowsItsDescription) {
    // Before the menu opens nothing has been chosen, so the values checked next can only come from
    // its default.
    EXPECT_EQ(service->CurrentComplexityLevel, nullptr);
    OpenMenu();
    ExpectDifficulty(service->CurrentComplexityLevel.get(), *Preset(2));
    EXPECT_EQ(Description(), "The watcher keeps an even pace.");
    // The order differs from the preset table: walking 1.5, running 3.8, distance 12, angle 60,
    // hearing 6. The cooldown is not part of it.
    EXPECT_TRUE(Logged(log, "Created:1.5 3.8 12 60 6"));

    // The description must follow the language at once, without the scene being loaded again.
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale{"ru"});
    EXPECT_EQ(Description(), "Сторож ходит размеренно.");
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(Difficulty, APickedPresetIsANewDifficultyAndLeavesTheRecordAlone) {
    OpenMenu();
    Data::PlayerProgress progress;
    // From here the record and the service point to the same object, so writing the picked preset
    // into that object would change the saved record too.
    service->SaveProgress(progress);
    const std::shared_ptr<ComplexityData> saved = progress.GameProgress.Complexity;

    PickHard();
    ExpectDifficulty(service->CurrentComplexityLevel.get(), *Preset(3));
    EXPECT_NE(service->CurrentComplexityLevel, saved);
    // The record still holds Normal even though the service has moved on to Hard.
    ExpectDifficulty(progress.GameProgress.Complexity.get(), *Preset(2));
    EXPECT_EQ(Description(), "The watcher is quick and hears everything.");
}

TEST_F(Difficulty, ANewGameKeepsThePickedPresetAndItsFirstSaveStoresIt) {
    OpenMenu();
    PickHard();
    // A new game resets the game part; the record read back from its stored text has no difficulty either.
    Data::PlayerProgress progress;
    progress.GameProgress = Data::GameProgress();
    // Goes through the stored text because that is how a started level receives its record; a
    // missing difficulty must still be missing after the round trip.
    std::unique_ptr<Data::PlayerProgress> reread =
        Data::DataExtentions::ToDeserialized<Data::PlayerProgress>(Data::DataExtentions::ToJson(progress));
    ASSERT_NE(reread, nullptr);
    // The record brings no difficulty, so this load must leave the picked one in place.
    service->LoadProgress(*reread);
    ExpectDifficulty(service->CurrentComplexityLevel.get(), *Preset(3));

    service->SaveProgress(*reread);
    EXPECT_EQ(reread->GameProgress.Complexity, service->CurrentComplexityLevel);
}

TEST_F(Difficulty, AContinuedGameTakesItsStoredDifficultyWhateverTheMenuShows) {
    Data::PlayerProgress progress;
    // Easy is neither the menu's default nor the picked preset, so finding it later proves that it
    // came from the record.
    progress.GameProgress.Complexity = std::make_shared<ComplexityData>(*Preset(1));

    OpenMenu();
    PickHard();
    service->LoadProgress(progress);
    EXPECT_EQ(service->CurrentComplexityLevel, progress.GameProgress.Complexity);

    // Back in the menu the default applies again; continuing brings the stored one back.
    OpenMenu();
    // The default replaces the service's object and leaves the record's own untouched, which is
    // why the load below still finds Easy.
    ExpectDifficulty(service->CurrentComplexityLevel.get(), *Preset(2));
    service->LoadProgress(progress);
    ExpectDifficulty(service->CurrentComplexityLevel.get(), *Preset(1));
}

// The controller here has no default, description text or table. It must report the missing preset
// and leave the service as it was, which here means with no difficulty.
TEST_F(Difficulty, AMenuWithoutAPresetKeepsTheDifficultyAndSaysSo) {
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Menu", "components": [{"type": "ComplexityController"}]}]})"));
    EXPECT_EQ(service->CurrentComplexityLevel, nullptr);
    EXPECT_TRUE(log.HasError("no preset"));
}
