/*
 * Checks that JsonDocument reports errors by file, line and column, and that a DataValue knows its
 * place in the document. Asking for a missing member or index gives a value that doesn't exist
 * instead of failing, and a missing member can still tell its location.
 */
#include "data/JsonDocument.h"

#include <gtest/gtest.h>

#include <string>

using Engine::DataValue;
using Engine::JsonDocument;

namespace {

std::shared_ptr<const JsonDocument> Parse(const std::string& text) {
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
    EXPECT_FALSE(JsonDocument::Load("/nonexistent/quietrooms/x.json", "data/x.json", error));
    EXPECT_NE(error.find("data/x.json"), std::string::npos) << error;
}

TEST(JsonDocument, LocationIsTheJsonPointerOfTheValue) {
    auto document = Parse(R"({"objects": [{"name": "A"}, {"components": [{"type": "T", "Speed": 2}]}],
                              "odd/key~": {"x": [5]}})");
    const DataValue root = document->Root();
    const DataValue speed = root.Member("objects")[1].Member("components")[0].Member("Speed");
    struct Case {
        DataValue value;
        const char* location;
    };
    // In a JSON Pointer / is written ~1 and ~ is written ~0, so the key odd/key~ becomes
    // odd~1key~0. The last case has no such member and still gives the place where it would be.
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

TEST(JsonDocument, WholeNumbersIncludeIntegralFloats) {
    auto document = Parse(R"([3, 3.0, 3.5, "3", -0.0])");
    const DataValue list = document->Root();
    EXPECT_TRUE(list[0].isInteger());
    EXPECT_TRUE(list[1].isInteger());
    EXPECT_FALSE(list[2].isInteger());
    EXPECT_FALSE(list[3].isInteger());
    EXPECT_TRUE(list[4].isInteger());
    // Index 9 lies past the five elements and gives a missing value.
    EXPECT_FALSE(list[9].exists());
}
