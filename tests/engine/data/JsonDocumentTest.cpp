/*
 * Parses JSON text and walks the result through DataValue, checking error messages, locations,
 * number kinds and the text that Describe gives back. Member and the index operator lead from the
 * root to a value, which knows its own path. A step to something absent still yields a value, and
 * exists() tells the difference.
 */
#include "data/JsonDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::DataValue;
using Engine::JsonDocument;

namespace {

// Returns null after recording the error, so a caller that goes on to use the document may need to
// test it first.
std::shared_ptr<const JsonDocument> ParseTestDocument(const std::string& text) {
    std::string error;
    auto document = JsonDocument::Parse(text, "test.json", error);
    EXPECT_TRUE(document) << error;
    return document;
}

} // namespace

TEST(JsonDocument, AParseErrorNamesTheFileLineAndColumn) {
    std::string error;
    auto document = JsonDocument::Parse("{\n  \"objects\": [\n    {\"name\": 1,}\n  ]\n}\n", "scenes/Bad.json", error);
    EXPECT_FALSE(document);
    EXPECT_EQ(error.rfind("scenes/Bad.json:3:16: malformed JSON: ", 0), 0u) << error;
}

TEST(JsonDocument, AMissingFileIsAnErrorNamingIt) {
    std::string error;
    // The first path is the one opened and the second is the name used in messages, so the error
    // must contain the second.
    EXPECT_FALSE(JsonDocument::Load("/nonexistent/quietrooms/x.json", "data/x.json", error));
    EXPECT_NE(error.find("data/x.json"), std::string::npos) << error;
}

// In a JSON pointer "~" is written "~0" and "/" is written "~1", so "odd/key~" becomes
// "odd~1key~0". If the slash were replaced first, the tilde it brings in would be escaped again,
// giving "odd~01key~0". The root's pointer is empty, and the absent "tag" still reports where it
// would have been.
TEST(JsonDocument, LocationIsTheJsonPointerOfTheValue) {
    auto document = ParseTestDocument(R"({"objects": [{"name": "A"}, {"components": [{"type": "T", "Speed": 2}]}],
                              "odd/key~": {"x": [5]}})");
    const DataValue root = document->Root();
    const DataValue speed = root.Member("objects")[1].Member("components")[0].Member("Speed");
    struct Case {
        DataValue value;
        const char* location;
    };
    const Case cases[] = {
        {root, ""},
        {speed, "/objects/1/components/0/Speed"},
        {root.Member("odd/key~").Member("x")[0], "/odd~1key~0/x/0"},
        {root.Member("objects")[0].Member("tag"), "/objects/0/tag"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.Location(), c.location);
    EXPECT_FALSE(root.Member("objects")[0].Member("tag").exists());
    EXPECT_EQ(speed.AsNumber(), 2.0);
}

// What counts is the value and not the spelling: 3.0 and -0.0 are whole, while the string "3" is
// not a number at all. Index 9 is past the end and gives a value that does not exist.
TEST(JsonDocument, WholeNumbersIncludeIntegralFloats) {
    auto document = ParseTestDocument(R"([3, 3.0, 3.5, "3", -0.0])");
    const DataValue list = document->Root();
    EXPECT_TRUE(list[0].isInteger());
    EXPECT_TRUE(list[1].isInteger());
    EXPECT_FALSE(list[2].isInteger());
    EXPECT_FALSE(list[3].isInteger());
    EXPECT_TRUE(list[4].isInteger());
    EXPECT_FALSE(list[9].exists());
}

TEST(JsonDocument, MembersAreSortedAndOfRepeatedKeysTheLastStands) {
    auto document = ParseTestDocument(R"({"b": 1, "a": {"z": true, "y": null}, "b": 2, "c": "text"})");
    const DataValue root = document->Root();
    std::vector<std::string> keys;
    for (const auto& [key, value] : root.Members())
        keys.emplace_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c"}));
    // Four pairs were written, but the repeated "b" counts once.
    EXPECT_EQ(root.size(), 3u);
    EXPECT_EQ(root.Member("b").AsNumber(), 2.0);
    EXPECT_EQ(root.Member("b").Location(), "/b");
    EXPECT_EQ(root.Member("c").AsString(), "text");
    EXPECT_TRUE(root.Member("a").Member("y").isNull());
    // A member set to null is present, unlike one that is missing, so isNull and exists both hold.
    EXPECT_TRUE(root.Member("a").Member("y").exists());
    EXPECT_EQ(root.Member("a").Describe(), R"({"y":null,"z":true})");
}

TEST(JsonDocument, ValuesReadAndDescribeAlikeWhicheverParserReadThem) {
    // An integer past 64 bits is read by the slower parser as a float; the rest by the fast one.
    struct Case {
        const char* text;
        double number;
        bool integer;
        const char* described;
    };
    // The second case is the largest unsigned 64-bit integer, and its digits must come back
    // exactly even though AsNumber rounds it to a double. The last is too large for that and comes
    // back in float form, yet still counts as whole, as does 2.5e3, described as "2500.0".
    const Case cases[] = {
        {"[-12]", -12.0, true, "-12"},
        {"[18446744073709551615]", 18446744073709551615.0, true, "18446744073709551615"},
        {"[2.5e3]", 2500.0, true, "2500.0"},
        {"[0.125]", 0.125, false, "0.125"},
        {"[123456789012345678901234567890]", 1.2345678901234568e29, true, "1.2345678901234568e+29"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto document = ParseTestDocument(c.text);
        ASSERT_TRUE(document);
        const DataValue value = document->Root()[0];
        EXPECT_TRUE(value.isNumber());
        EXPECT_DOUBLE_EQ(value.AsNumber(), c.number);
        EXPECT_EQ(value.isInteger(), c.integer);
        EXPECT_EQ(value.Describe(), c.described);
    }
    auto text = ParseTestDocument(R"(["tab\there \"quoted\" \u00e9"])");
    EXPECT_EQ(text->Root()[0].AsString(), "tab\there \"quoted\" \xc3\xa9");
    EXPECT_EQ(text->Root()[0].Describe(), R"("tab\there \"quoted\" é")");
}
