/*
 * Pins down the JSON form in which progress is stored, in both directions. Records are built in
 * memory, written to text, compared with literal text and read back. Reading has three outcomes
 * the tests keep apart: a record, nothing with an empty error for empty text, and nothing with an
 * error that says what was wrong and where. Since a new settings object takes its locale index
 * from the selected locale, tests that compare whole settings with literal text set that field
 * first.
 */
#include "Infrastructure/Data/DataExtentions.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "StaticData/ComplexityLevel.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

using namespace Infrastructure::Data;

namespace {

// The record after a save in the first level, exactly as the store keeps it.
constexpr const char* EXAMPLE_TEXT =
    R"({"GameProgress":{"CurrentScene":"Room_1","PositionOnLevels":[{"LevelName":"Room_1","Position":)"
    R"({"X":1.5,"Y":0.0,"Z":-3.25}}],"CompletedDialogues":[2],"Quests":[{"Id":1,"Status":1}],)"
    R"("Notes":[{"Id":4,"Status":1}],"SavedItems":[{"Id":3,"ItemStatus":1},{"Id":7,"ItemStatus":2}],)"
    R"("Code":"","IsLockOpen":false,"Complexity":{"WalkingSpeed":1.5,"RunningSpeed":4.0,"LookingAngle":60.0,)"
    R"("LookingDistance":12.0,"HearingRadius":6.0,"CooldownTime":5.0},"ActiveSpell":true},)"
    R"("SettingsProgress":{"Sencitivity":2.0,"MusicVolume":0.0,"SoundsVolume":0.0,"LocaleIndex":0,)"
    R"("QualityLevel":1}})";

// Builds in memory what EXAMPLE_TEXT spells out, so the two must be changed together. The preset's
// name, complexity_normal, has no place in the text; only its six numbers are stored.
PlayerProgress ExampleRecord() {
    PlayerProgress progress;
    GameProgress& game = progress.GameProgress;
    game.PositionOnLevels.emplace_back("Room_1", Vector3Data(1.5f, 0.0f, -3.25f));
    game.CompletedDialogues.push_back(2);
    game.Quests.emplace_back(1, QuestStatus::Done);
    game.Notes.emplace_back(4, NoteStatus::Taken);
    game.SavedItems.emplace_back(3, ItemStatus::Taken);
    game.SavedItems.emplace_back(7, ItemStatus::Used);
    StaticData::ComplexityLevel preset{1.5f, 4.0f, 60.0f, 12.0f, 6.0f, 5.0f, "complexity_normal"};
    game.Complexity = std::make_shared<StaticData::ComplexityData>(preset);
    progress.SettingsProgress.LocaleIndex = 0;
    return progress;
}

// Reports an unexpected error but still returns, since gtest's fatal assertions need a void
// function; callers must check for null before using the record.
std::unique_ptr<PlayerProgress> Read(std::string_view text) {
    std::string error;
    auto record = DataExtentions::ToDeserialized<PlayerProgress>(text, error);
    EXPECT_EQ(error, "") << text;
    return record;
}

// Allows a stricter comparison than ==, which calls 0.0 and -0.0 equal.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

} // namespace

TEST(ProgressJson, ExampleRecordIsWrittenByteForByte) {
    // Comparing whole text also fixes key order, the absence of spaces and the form of numbers,
    // such as 4.0 rather than 4.
    EXPECT_EQ(DataExtentions::ToJson(ExampleRecord()), EXAMPLE_TEXT);
}

TEST(ProgressJson, ExampleTextReadsBackToTheSameRecord) {
    auto record = Read(EXAMPLE_TEXT);
    ASSERT_NE(record, nullptr);
    const GameProgress& game = record->GameProgress;
    ASSERT_EQ(game.PositionOnLevels.size(), 1u);
    EXPECT_EQ(game.PositionOnLevels[0].LevelName, "Room_1");
    EXPECT_EQ(game.PositionOnLevels[0].Position.value().Z, -3.25f);
    ASSERT_EQ(game.SavedItems.size(), 2u);
    EXPECT_EQ(game.SavedItems[1].Id, 7);
    EXPECT_EQ(game.SavedItems[1].ItemStatus, ItemStatus::Used);
    ASSERT_NE(game.Complexity, nullptr);
    EXPECT_EQ(game.Complexity->LookingAngle, 60.0f);
    EXPECT_EQ(game.Complexity->CooldownTime, 5.0f);
    // Writing the record again covers the fields that have no check of their own above.
    EXPECT_EQ(DataExtentions::ToJson(*record), EXAMPLE_TEXT);
}

TEST(ProgressJson, FreshRecordWritesEveryListAndNoDifficulty) {
    PlayerProgress fresh;
    fresh.SettingsProgress.LocaleIndex = 1;
    const std::string text = DataExtentions::ToJson(fresh);
    EXPECT_EQ(text, R"({"GameProgress":{"CurrentScene":"Room_1","PositionOnLevels":[],"CompletedDialogues":[],)"
                    R"("Quests":[],"Notes":[],"SavedItems":[],"Code":"","IsLockOpen":false,"Complexity":null,)"
                    R"("ActiveSpell":true},"SettingsProgress":{"Sencitivity":2.0,"MusicVolume":0.0,)"
                    R"("SoundsVolume":0.0,"LocaleIndex":1,"QualityLevel":1}})");

    auto record = Read(text);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GameProgress.Complexity, nullptr);
    EXPECT_EQ(record->SettingsProgress.LocaleIndex, 1);
    EXPECT_EQ(DataExtentions::ToJson(*record), text);
}

TEST(ProgressJson, FloatsAreWrittenShortestAndLookLikeFloats) {
    struct Case {
        float value;
        const char* text;
    };
    // Each text has the fewest digits that still identify the float: the smallest denormal is
    // about 1.4e-45, yet 1e-45 is enough to find it again. Whole numbers keep a .0, and exponents
    // have a sign and at least two digits, as in 1.5e-07.
    const Case cases[] = {
        {2.0f, "2.0"},
        {-0.0f, "-0.0"},
        {0.1f, "0.1"},
        {-3.25f, "-3.25"},
        {16777216.0f, "16777216.0"},
        {1e20f, "1e+20"},
        {1.5e-7f, "1.5e-07"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const Case& c : cases) {
        const std::string text = DataExtentions::ToJson(Vector3Data(c.value, 0.0f, 0.0f));
        EXPECT_EQ(text, std::string(R"({"X":)") + c.text + R"(,"Y":0.0,"Z":0.0})");
        std::string error;
        auto back = DataExtentions::ToDeserialized<Vector3Data>(text, error);
        ASSERT_NE(back, nullptr) << text << ": " << error;
        EXPECT_EQ(Bits(back->X), Bits(c.value)) << text;
    }
}

TEST(ProgressJson, FloatsReadBackBitForBit) {
    // Hand-picked edges come first: both zeros, the ends of the range, denormals, and neighbours
    // one step apart. The literal 16777217 is itself already rounded to 16777216, as a float
    // cannot hold it.
    std::vector<float> values = {
        0.0f,
        -0.0f,
        1.0f,
        0.1f,
        1.0f / 3.0f,
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        -std::numeric_limits<float>::denorm_min(),
        std::nextafter(std::numeric_limits<float>::min(), 0.0f),
        std::nextafter(1.0f, 2.0f),
        16777217.0f,
        // Read through a double first, this one rounds twice and lands on its neighbour.
        7.038531e-26f,
        -7.038531e-26f,
    };
    // The fixed seed gives the same values in every run, so a failure can be repeated.
    std::mt19937 random(20240611);
    while (values.size() < 150000) {
        // Random bit patterns reach tiny and huge exponents alike, which an even spread over the
        // number range would not. The cast to 32 bits is needed because bit_cast demands equal
        // sizes and the generator's result type may be wider.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // NaN and infinity are left out because they are written as 0.0 and cannot come back.
        if (std::isfinite(value))
            values.push_back(value);
    }
    // Three values travel in one record, so 150000 values take 50000 round trips. The asserts end
    // the test at the first mismatch.
    for (std::size_t i = 0; i + 2 < values.size(); i += 3) {
        const Vector3Data data(values[i], values[i + 1], values[i + 2]);
        const std::string text = DataExtentions::ToJson(data);
        std::string error;
        auto back = DataExtentions::ToDeserialized<Vector3Data>(text, error);
        ASSERT_NE(back, nullptr) << text << ": " << error;
        ASSERT_EQ(Bits(back->X), Bits(data.X)) << text;
        ASSERT_EQ(Bits(back->Y), Bits(data.Y)) << text;
        ASSERT_EQ(Bits(back->Z), Bits(data.Z)) << text;
    }
}

TEST(ProgressJson, NonFiniteFloatsAreWrittenAsZeroWithAWarning) {
    LogCapture log;
    SettingsProgress settings;
    // JSON has no notation for NaN or infinity, so a zero stands in and the text stays readable.
    // The warning names the field that lost its value.
    settings.Sencitivity = std::numeric_limits<float>::quiet_NaN();
    settings.MusicVolume = -std::numeric_limits<float>::infinity();
    settings.LocaleIndex = 0;
    const std::string text = DataExtentions::ToJson(settings);
    EXPECT_EQ(text, R"({"Sencitivity":0.0,"MusicVolume":0.0,"SoundsVolume":0.0,"LocaleIndex":0,"QualityLevel":1})");
    EXPECT_TRUE(log.HasWarning("Sencitivity"));
    EXPECT_TRUE(log.HasWarning("MusicVolume"));
    std::string error;
    EXPECT_NE(DataExtentions::ToDeserialized<SettingsProgress>(text, error), nullptr) << error;
}

TEST(ProgressJson, TextsSurviveEscapingAndBadBytesStillGiveAReadableRecord) {
    PlayerProgress progress;
    progress.GameProgress.CurrentScene = "Комната \"2\"\\\n\t\x01/end";
    // The literal is split because \xff3 would be read as one hex escape that takes in the 3. The
    // lone byte is not valid UTF-8, so JSON cannot carry it as it is.
    progress.GameProgress.Code = std::string("12\xff"
                                             "3");
    const std::string text = DataExtentions::ToJson(progress);
    EXPECT_EQ(text.find('\n'), std::string::npos);

    auto record = Read(text);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GameProgress.CurrentScene, progress.GameProgress.CurrentScene);
    // The bad byte comes back as U+FFFD, the replacement character, so this text is changed while
    // the valid one above is not.
    EXPECT_EQ(record->GameProgress.Code, "12\xEF\xBF\xBD"
                                         "3");
}

TEST(ProgressJson, ReaderTakesAnyOrderIgnoresUnknownKeysAndFillsMissingOnes) {
    // Settings come before game data here, Extra, Theme and Weight are unknown, and the whole
    // number 4 fills a float. The empty object among the items still counts as an entry and takes
    // the defaults, Id 0 and OnMap.
    auto record = Read(R"({"Extra":{"deep":[1,[2,{"x":null}]]},"SettingsProgress":{"QualityLevel":3,"Theme":"dark"},)"
                       R"("GameProgress":{"ActiveSpell":false,"SavedItems":[{"ItemStatus":2,"Id":9,"Weight":1.5},{}],)"
                       R"("PositionOnLevels":[{"Position":{"Z":4}},{"LevelName":"Room_2"}],"Notes":[{"Id":2}]}})");
    ASSERT_NE(record, nullptr);
    const GameProgress& game = record->GameProgress;
    EXPECT_EQ(game.CurrentScene, "Room_1");
    EXPECT_FALSE(game.ActiveSpell);
    ASSERT_EQ(game.SavedItems.size(), 2u);
    EXPECT_EQ(game.SavedItems[0].Id, 9);
    EXPECT_EQ(game.SavedItems[0].ItemStatus, ItemStatus::Used);
    EXPECT_EQ(game.SavedItems[1].Id, 0);
    EXPECT_EQ(game.SavedItems[1].ItemStatus, ItemStatus::OnMap);
    ASSERT_EQ(game.PositionOnLevels.size(), 2u);
    EXPECT_EQ(game.PositionOnLevels[0].LevelName, "");
    EXPECT_EQ(game.PositionOnLevels[0].Position.value().Z, 4.0f);
    EXPECT_EQ(game.PositionOnLevels[1].LevelName, "Room_2");
    EXPECT_FALSE(game.PositionOnLevels[1].Position.has_value());
    ASSERT_EQ(game.Notes.size(), 1u);
    EXPECT_EQ(game.Notes[0].Status, NoteStatus::Active);
    EXPECT_TRUE(game.Quests.empty());
    EXPECT_TRUE(game.CompletedDialogues.empty());
    EXPECT_EQ(game.Complexity, nullptr);
    EXPECT_EQ(record->SettingsProgress.QualityLevel, 3);
    EXPECT_EQ(record->SettingsProgress.Sencitivity, 2.0f);
}

TEST(ProgressJson, EmptyObjectReadsAsAFreshRecord) {
    PlayerProgress fresh;
    auto record = Read("{}");
    ASSERT_NE(record, nullptr);
    // Both records are made under the same selected locale, so LocaleIndex agrees without being
    // set.
    EXPECT_EQ(DataExtentions::ToJson(*record), DataExtentions::ToJson(fresh));
}

TEST(ProgressJson, DifficultyIsNoneWhenNullOrAbsent) {
    for (const char* text : {R"({"GameProgress":{"Complexity":null}})", R"({"GameProgress":{}})"}) {
        auto record = Read(text);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->GameProgress.Complexity, nullptr) << text;
    }
    // A partial object still yields a difficulty, with the absent WalkingSpeed at 0 and not taken
    // from a preset.
    auto record = Read(R"({"GameProgress":{"Complexity":{"HearingRadius":7.5}}})");
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->GameProgress.Complexity, nullptr);
    EXPECT_EQ(record->GameProgress.Complexity->HearingRadius, 7.5f);
    EXPECT_EQ(record->GameProgress.Complexity->WalkingSpeed, 0.0f);
}

// A level entry without a position must stay without one, so that the player starts at the level's start point.
TEST(ProgressJson, LevelPositionIsNoneWhenNullOrAbsentAndIsWrittenAsNull) {
    for (const char* text : {R"({"GameProgress":{"PositionOnLevels":[{"LevelName":"Room_2","Position":null}]}})",
                             R"({"GameProgress":{"PositionOnLevels":[{"LevelName":"Room_2"}]}})"}) {
        SCOPED_TRACE(text);
        auto record = Read(text);
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(record->GameProgress.PositionOnLevels.size(), 1u);
        EXPECT_FALSE(record->GameProgress.PositionOnLevels[0].Position.has_value());
    }
    // A position that was never set is written as null, which reads back as no position, so the
    // state survives a round trip.
    EXPECT_EQ(DataExtentions::ToJson(WorldData()), R"({"LevelName":"","Position":null})");
}

TEST(ProgressJson, EmptyTextIsNoRecordAndNoError) {
    // Filled beforehand to show that the reader clears it. A null result with an empty error is
    // what tells an absent record from a damaged one; text of three spaces, by contrast, counts as
    // damaged.
    std::string error = "left over";
    EXPECT_EQ(DataExtentions::ToDeserialized<PlayerProgress>("", error), nullptr);
    EXPECT_EQ(error, "");
    LogCapture log;
    EXPECT_EQ(DataExtentions::ToDeserialized<PlayerProgress>(""), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(ProgressJson, BadTextsAreRejectedWithWhatAndWhere) {
    struct Case {
        std::string text;
        std::string where;
    };
    const std::string example = EXAMPLE_TEXT;
    // Each expected part is searched for inside the error. Paths count from zero, so a bad Id in
    // the second item is at SavedItems/1/Id. Null is refused for GameProgress and Quests, though
    // Complexity and Position allow it. The number 4294967296 is 2^32, which would turn into 0 if
    // cut to 32 bits, and status 3 lies past Used, which is stored as 2.
    const Case cases[] = {
        {"Room_1", "line 1, column 1"},
        {"   ", "not valid JSON"},
        {example.substr(0, example.size() / 2), "not valid JSON"},
        {example.substr(0, example.size() - 1), "not valid JSON"},
        {example + "x", "not valid JSON"},
        {R"({"GameProgress":{"Code":"12)"
         "\xff"
         R"("}})",
         "not valid JSON"},
        {"[]", "the top level"},
        {R"({"GameProgress":null})", "expected an object at /GameProgress, found null"},
        {R"({"GameProgress":{"CurrentScene":5}})", "expected a string at /GameProgress/CurrentScene, found number"},
        {R"({"GameProgress":{"SavedItems":{}}})", "expected an array at /GameProgress/SavedItems, found object"},
        {R"({"GameProgress":{"Quests":null}})", "expected an array at /GameProgress/Quests"},
        {R"({"GameProgress":{"SavedItems":[{"Id":3},{"Id":"3"}]}})", "/GameProgress/SavedItems/1/Id"},
        {R"({"GameProgress":{"SavedItems":[{"Id":3,"ItemStatus":3}]}})", "/GameProgress/SavedItems/0/ItemStatus"},
        {R"({"GameProgress":{"Notes":[{"Id":3,"Status":-1}]}})", "/GameProgress/Notes/0/Status"},
        {R"({"GameProgress":{"Quests":[7]}})", "expected an object at /GameProgress/Quests/0"},
        {R"({"GameProgress":{"PositionOnLevels":[{"Position":{"X":"1"}}]}})",
         "/GameProgress/PositionOnLevels/0/Position/X"},
        {R"({"GameProgress":{"CompletedDialogues":[1,2.5]}})",
         "expected an integer at /GameProgress/CompletedDialogues/1"},
        {R"({"GameProgress":{"CompletedDialogues":[4294967296]}})", "/GameProgress/CompletedDialogues/0"},
        {R"({"GameProgress":{"IsLockOpen":1}})", "expected true or false at /GameProgress/IsLockOpen"},
        {R"({"GameProgress":{"Complexity":[]}})", "expected an object at /GameProgress/Complexity"},
        {R"({"GameProgress":{"Complexity":{"LookingAngle":true}}})", "/GameProgress/Complexity/LookingAngle"},
        {R"({"SettingsProgress":{"Sencitivity":1e39}})", "/SettingsProgress/Sencitivity"},
        {R"({"SettingsProgress":{"LocaleIndex":"ru"}})", "/SettingsProgress/LocaleIndex"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(DataExtentions::ToDeserialized<PlayerProgress>(c.text, error), nullptr) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << "\n  gave: " << error;
    }
}

TEST(ProgressJson, BadTextWithoutAnErrorOutIsLogged) {
    LogCapture log;
    EXPECT_EQ(DataExtentions::ToDeserialized<PlayerProgress>(R"({"GameProgress":{"CurrentScene":5}})"), nullptr);
    // Without an error argument the message, path included, goes to the log instead.
    EXPECT_TRUE(log.HasError("/GameProgress/CurrentScene"));
}
