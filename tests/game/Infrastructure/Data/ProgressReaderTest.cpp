/*
 * Tests the reader of stored progress against JSON itself, with nlohmann::json as the judge of
 * what counts as valid. Texts, some fixed and some randomly damaged, go through one helper that
 * returns the record and the error. Failures fall into two kinds that must not be mixed: text that
 * is not JSON, whose error begins with a fixed prefix, and valid JSON whose values do not fit the
 * fields, whose error says what was expected. Broken syntax takes precedence, even when a misfit
 * value comes before it.
 */
#include "Infrastructure/Data/DataExtentions.h"
#include "Infrastructure/Data/PlayerProgress.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>

using namespace Infrastructure::Data;
using namespace std::string_literals;

namespace {

std::unique_ptr<PlayerProgress> Read(const std::string& text, std::string& error) {
    return DataExtentions::ToDeserialized<PlayerProgress>(text, error);
}

bool IsNotJsonError(const std::string& error) {
    return error.starts_with("not valid JSON");
}

/// A record that has every kind of value in it, including texts with escapes and bytes beyond ASCII.
std::string FullRecordText() {
    PlayerProgress progress;
    GameProgress& game = progress.GameProgress;
    game.CurrentScene = "Комната \"2\"\t€";
    game.PositionOnLevels.emplace_back("Room_1", Vector3Data(1.5f, -0.0f, 7.038531e-26f));
    game.CompletedDialogues = {2, -7, 2147483647};
    game.Quests.emplace_back(1, QuestStatus::Done);
    game.Notes.emplace_back(4, NoteStatus::Taken);
    game.SavedItems.emplace_back(3, ItemStatus::Used);
    game.Code = "12\x01";
    game.Complexity = std::make_shared<StaticData::ComplexityData>();
    game.Complexity->LookingAngle = std::numeric_limits<float>::max();
    return DataExtentions::ToJson(progress);
}

} // namespace

// The library is the reference for the JSON grammar: every fragment is accepted or refused as it would be.
TEST(ProgressReader, SkippedValuesFollowTheJsonGrammarExactly) {
    // The two groups are only a guide; the expectation itself comes from the library. Size is
    // judged by value, not by exponent: 0.00001e313 equals 1e308 and fits a double, while 0.1e310
    // equals 1e309 and does not. Byte sequences lie on both sides of the UTF-8 limits, with
    // overlong forms, encoded surrogates and code points past U+10FFFF refused.
    const std::string fragments[] = {
        // accepted
        "0",
        "-0",
        "-0.0e+0",
        "1E5",
        "2.5e-3",
        "123456789012345678901234567890",
        "true",
        "false",
        "null",
        "[]",
        "{}",
        " [ 1 ,\t{ \"a\" :\r\n[ ] } ] ",
        R"("\u00e9\ud83d\ude00\u0000\/\b\f\n\r\t\"\\")",
        "\"\xc3\xa9\xe2\x82\xac\"",
        "\"\xf0\x9f\x98\x80\xef\xbf\xbf\xf4\x8f\xbf\xbf\x7f\"",
        R"({"a":{"b":[{"c":null}]},"a":1})",
        "1e308",
        "1e-400",
        "0.00001e313",
        "1" + std::string(308, '0'),
        // refused
        "",
        "01",
        "-",
        "1.",
        ".5",
        "1e",
        "1e+",
        "+1",
        "0x1",
        "NaN",
        "Infinity",
        "tru",
        "nul",
        "True",
        "\"abc",
        R"("\x")",
        R"("\u12")",
        R"("\u12G4")",
        R"("\ud800")",
        R"("\udc00")",
        R"("\ud800\u0041")",
        "\"tab\there\"",
        "\"\xc0\x80\"",
        "\"\xc1\xbf\"",
        "\"\xe0\x80\x80\"",
        "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"",
        "\"\xf5\x80\x80\x80\"",
        "\"\x80\"",
        "1e309",
        "-2e308",
        "0.1e310",
        "1" + std::string(309, '0'),
        "\"\xe2\x82\"",
        "\"\xff\"",
        "[1,]",
        "[,1]",
        "{\"a\"}",
        "{\"a\":}",
        "{\"a\":1,}",
        "{a:1}",
        "{\"a\" 1}",
        "[1 2]",
        "{'a':1}",
        "/*c*/1",
        "[",
        "]",
        "{\"a\":1",
        "[\"a\":1]",
    };
    for (const std::string& fragment : fragments) {
        // The key is unknown to the record, so its value is skipped and only the grammar can
        // decide the outcome. The empty fragment leaves a key without a value.
        const std::string text = R"({"Extra":)" + fragment + "}";
        const bool isJson = nlohmann::json::accept(text);
        std::string error;
        const auto record = Read(text, error);
        EXPECT_EQ(record != nullptr, isJson) << text << "\n  gave: " << error;
        if (!isJson) {
            EXPECT_TRUE(IsNotJsonError(error)) << text << "\n  gave: " << error;
        }
    }
}

// Damaged copies of a stored record: text that is not JSON is always reported as such, JSON never is.
TEST(ProgressReader, DamagedRecordsAreRefusedExactlyWhenTheyAreNotJson) {
    const std::string original = FullRecordText();
    // Holds JSON punctuation, number characters and letters of its literals, so that damage can
    // stay nearly valid, plus a control byte and bytes that can break UTF-8.
    const std::string alphabet = "{}[]:,\"\\ -.0123456789eEtrunlfa\x01\x80\xc3\xff";
    std::mt19937 random(7);
    int readable = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text = original;
        // One to three changes, each a byte replaced, inserted or removed. The position is drawn
        // from the current size, since earlier changes may have altered it.
        for (int change = 0, changes = 1 + static_cast<int>(random() % 3); change < changes; ++change) {
            const std::size_t at = random() % text.size();
            const char byte = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
            case 0:
                text[at] = byte;
                break;
            case 1:
                text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), byte);
                break;
            default:
                text.erase(at, 1);
            }
        }
        const bool isJson = nlohmann::json::accept(text);
        std::string error;
        const auto record = Read(text, error);
        readable += record != nullptr;
        // Valid JSON may still be refused because a value no longer fits its field, but then the
        // error must not carry the syntax prefix.
        ASSERT_EQ(IsNotJsonError(error), !isJson) << text << "\n  gave: " << error;
        // A missing record and an error go together here; the exception, empty text, cannot arise
        // from at most three changes to so long a text.
        ASSERT_EQ(record == nullptr, !error.empty()) << text;
    }
    // Enough of the damage lands in places where the record still reads to make the comparison mean something.
    EXPECT_GT(readable, 1000);
}

TEST(ProgressReader, NestingOfAnyDepthNeitherCrashesNorConfusesTheReader) {
    // A reader that called itself once per level could run out of stack at this depth.
    constexpr int DEPTH = 200000;
    const std::string arrays = std::string(DEPTH, '[') + std::string(DEPTH, ']');
    std::string objects;
    for (int i = 0; i < DEPTH; ++i)
        objects += R"({"a":)";
    objects += "1" + std::string(DEPTH, '}');

    std::string error;
    // GameProgress comes last, so its code is found only if both deep values were skipped to their
    // exact ends.
    auto record = Read(R"({"Extra":)" + arrays + R"(,"More":)" + objects + R"(,"GameProgress":{"Code":"7"}})", error);
    ASSERT_NE(record, nullptr) << error;
    EXPECT_EQ(record->GameProgress.Code, "7");

    EXPECT_EQ(Read(R"({"Extra":)" + arrays.substr(1) + "}", error), nullptr);
    EXPECT_TRUE(IsNotJsonError(error)) << error;

    // The nesting is valid JSON but sits in a known field. Quests may be an array, so the misfit
    // is its first element, where an object was due.
    EXPECT_EQ(Read(R"({"GameProgress":{"Quests":)" + arrays + "}}", error), nullptr);
    EXPECT_NE(error.find("expected an object at /GameProgress/Quests/0, found array"), std::string::npos) << error;
}

TEST(ProgressReader, EscapesInKeysAndTextsAreResolved) {
    std::string error;
    auto record = Read(R"({"Game\u0050rogress":{"\u0043urrentScene":"Room_\u0039",)"
                       R"("Code":"\ud83d\ude00\u00e9\/\b\f\n\r\t\"\\\u0000!"}})",
                       error);
    ASSERT_NE(record, nullptr) << error;
    EXPECT_EQ(record->GameProgress.CurrentScene, "Room_9");
    // The s suffix keeps the length, without which the string would end at the embedded zero byte.
    EXPECT_EQ(record->GameProgress.Code, "\xf0\x9f\x98\x80\xc3\xa9/\b\f\n\r\t\"\\\0!"s);
}

TEST(ProgressReader, AKeyGivenTwiceCountsWithItsLastValueWhole) {
    std::string error;
    auto record = Read(R"({"GameProgress":{"Code":"1","PositionOnLevels":[{"Position":{"X":1},"Position":{"Y":2}}],)"
                       R"("Code":"2"}})",
                       error);
    ASSERT_NE(record, nullptr) << error;
    EXPECT_EQ(record->GameProgress.Code, "2");
    ASSERT_EQ(record->GameProgress.PositionOnLevels.size(), 1u);
    // The second Position replaces the first instead of being merged into it, so X falls back to 0
    // and the earlier 1 is lost.
    EXPECT_EQ(record->GameProgress.PositionOnLevels[0].Position.value().X, 0.0f);
    EXPECT_EQ(record->GameProgress.PositionOnLevels[0].Position.value().Y, 2.0f);
}

TEST(ProgressReader, NumbersAtTheEdgesOfTheirFields) {
    struct FloatCase {
        const char* text;
        float value;
    };
    // Values are rounded to the nearest float, as 16777217 to 16777216, and those too small become
    // zero with their sign kept, as -1e-400 becomes -0.0.
    const FloatCase floats[] = {
        {"5", 5.0f},
        {"16777217", 16777216.0f},
        {"1000000000000000000000000000000", 1e30f},
        {"3.4028235e38", std::numeric_limits<float>::max()},
        {"-3.4028235e+38", std::numeric_limits<float>::lowest()},
        {"1e-50", 0.0f},
        {"-1e-400", -0.0f},
        {"1.4e-45", std::numeric_limits<float>::denorm_min()},
    };
    for (const FloatCase& c : floats) {
        std::string error;
        auto record = Read(std::string(R"({"SettingsProgress":{"Sencitivity":)") + c.text + "}}", error);
        ASSERT_NE(record, nullptr) << c.text << ": " << error;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(record->SettingsProgress.Sencitivity),
                  std::bit_cast<std::uint32_t>(c.value))
            << c.text;
    }

    struct RefusedCase {
        const char* key;
        const char* text;
        const char* message;
    };
    // 1e309 overflows a double and is refused as JSON, while 1e39 fits a double but not a float.
    // -3.40282357e38 lies just far enough beyond the lowest float to round out of range, unlike
    // -3.4028235e38. Among integers, 2147483648 breaks the 32-bit limit, 2^64 is no longer taken
    // as an integer at all, and 1e2 is refused for its form although it equals 100.
    const RefusedCase refused[] = {
        {"Sencitivity", "1e39",
         "expected a number within the 32-bit float range at /SettingsProgress/Sencitivity, "
         "found 1e39"},
        {"Sencitivity", "-3.40282357e38", "expected a number within the 32-bit float range"},
        {"Sencitivity", "1e309", "not valid JSON"},
        {"Sencitivity", "1.7976931348623157e308", "expected a number within the 32-bit float range"},
        {"LocaleIndex", "2147483648", "expected a 32-bit integer at /SettingsProgress/LocaleIndex, found 2147483648"},
        {"LocaleIndex", "-2147483649", "expected a 32-bit integer at /SettingsProgress/LocaleIndex, found -2147483649"},
        {"LocaleIndex", "18446744073709551616", "expected an integer at /SettingsProgress/LocaleIndex, found number"},
        {"LocaleIndex", "1e2", "expected an integer at /SettingsProgress/LocaleIndex, found number"},
        {"QualityLevel", "true", "expected an integer at /SettingsProgress/QualityLevel, found boolean"},
    };
    for (const RefusedCase& c : refused) {
        std::string error;
        const std::string text = std::string(R"({"SettingsProgress":{")") + c.key + "\":" + c.text + "}}";
        EXPECT_EQ(Read(text, error), nullptr) << text;
        EXPECT_NE(error.find(c.message), std::string::npos) << text << "\n  gave: " << error;
    }

    std::string error;
    auto record = Read(R"({"SettingsProgress":{"LocaleIndex":-2147483648,"QualityLevel":2147483647}})", error);
    ASSERT_NE(record, nullptr) << error;
    EXPECT_EQ(record->SettingsProgress.LocaleIndex, std::numeric_limits<int>::min());
    EXPECT_EQ(record->SettingsProgress.QualityLevel, std::numeric_limits<int>::max());
}

TEST(ProgressReader, TextThatIsNotJsonIsReportedAsSuchWithItsLineAndColumn) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Columns count from 1: the x is the 36th character. In the second text the error is at the
    // line break, column 16, just after tru, where an e was needed.
    const Case cases[] = {
        // The misfit value comes first, but the broken text is what the player's record suffers from.
        {R"({"GameProgress":{"CurrentScene":5}}x)", "not valid JSON: parse error at line 1, column 36"},
        {"{\n  \"GameProgress\": {\n    \"Code\": tru\n  }\n}", "not valid JSON: parse error at line 3, column 16"},
        {"\xef\xbb{}", "not valid JSON: parse error at line 1, column 1"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Read(c.text, error), nullptr) << c.text;
        EXPECT_TRUE(error.starts_with(c.message)) << c.text << "\n  gave: " << error;
    }

    std::string error;
    // A complete byte order mark is skipped, as is the white space around the object; the case
    // above with two of its three bytes is refused at column 1.
    auto record = Read("\xef\xbb\xbf {\"GameProgress\":{\"Code\":\"4\"}}\n", error);
    ASSERT_NE(record, nullptr) << error;
    EXPECT_EQ(record->GameProgress.Code, "4");
}
