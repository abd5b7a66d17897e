/*
 * Parses short JSON texts and passes their values to the ReadValue overloads, checking the result,
 * the value read and the errors reported. The overload follows from the type of the target
 * variable. Errors go to a collecting context, which puts the place of the value in front of the
 * message, so the tests can check where a fault was found without fixing its wording.
 */
#include "core/Transform.h"
#include "data/FieldReaders.h"
#include "data/JsonDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

/// Collects errors; resolves nothing (no references in these values).
class ErrorList final : public LoadContext {
public:
    Object* ResolveObject(const DataValue&, const std::type_info&, TypeTest) override { return nullptr; }
    Object* ResolveAsset(const DataValue&, const std::type_info&, TypeTest) override { return nullptr; }
    void Error(const DataValue& where, const std::string& message) override {
        // Gives entries such as "/list/1: ..." for the second element of a list, which the tests
        // match by their beginning.
        errors.push_back(where.Location() + ": " + message);
    }
    bool HasErrors() const override { return !errors.empty(); }
    int ErrorCount() const override { return static_cast<int>(errors.size()); }
    std::vector<std::string> errors;
};

// Names the target type as a value, so that a table of cases can choose between overloads that are
// otherwise picked at compile time.
enum class Kind { Bool, Int, Float, String, Vec2, Vec3, Vec4, Euler };

// Each case passes a local of another type, and that type selects the overload. The value read is
// thrown away; just the success is returned.
bool Read(Kind kind, const DataValue& value, LoadContext& context) {
    bool flag;
    int number;
    float real;
    std::string text;
    glm::vec2 v2;
    glm::vec3 v3;
    glm::vec4 v4;
    glm::quat q;
    switch (kind) {
    case Kind::Bool:
        return ReadValue(value, context, flag);
    case Kind::Int:
        return ReadValue(value, context, number);
    case Kind::Float:
        return ReadValue(value, context, real);
    case Kind::String:
        return ReadValue(value, context, text);
    case Kind::Vec2:
        return ReadValue(value, context, v2);
    case Kind::Vec3:
        return ReadValue(value, context, v3);
    case Kind::Vec4:
        return ReadValue(value, context, v4);
    // A quaternion target is written in JSON as three angles, not as four components.
    case Kind::Euler:
        return ReadValue(value, context, q);
    }
    return false;
}

std::shared_ptr<const JsonDocument> ParseValues(const std::string& text) {
    std::string error;
    auto document = JsonDocument::Parse(text, "values.json", error);
    // A fatal ASSERT may be used only in functions returning void, so a failed parse is recorded
    // here and a null document is returned.
    EXPECT_TRUE(document) << error;
    return document;
}

} // namespace

TEST(FieldReaders, EachKindAcceptsItsValuesAndRefusesOthersWithAnError) {
    struct Case {
        Kind kind;
        const char* json;
        bool ok;
    };
    // Numbers are not converted from strings, nor booleans from numbers. An int takes 3.0 because
    // it is whole, but refuses 3.5, and also 1e12, which is whole yet beyond the 2147483647 of a
    // 32-bit int. Vectors need exactly their own number of elements, all numeric.
    const Case cases[] = {
        {Kind::Bool, "true", true},         {Kind::Bool, "1", false},          {Kind::Int, "-3", true},
        {Kind::Int, "3.0", true},           {Kind::Int, "3.5", false},         {Kind::Int, "\"3\"", false},
        {Kind::Int, "1e12", false},         {Kind::Float, "2", true},          {Kind::Float, "\"2\"", false},
        {Kind::String, "\"\"", true},       {Kind::String, "null", false},     {Kind::Vec2, "[1, 2]", true},
        {Kind::Vec2, "[1, 2, 3]", false},   {Kind::Vec3, "[1, 2, 3]", true},   {Kind::Vec3, "[1, \"2\", 3]", false},
        {Kind::Vec4, "[0, 0, 0, 1]", true}, {Kind::Vec4, "{\"r\": 1}", false}, {Kind::Euler, "[0, 90, 0]", true},
        {Kind::Euler, "[0, 90]", false},
    };
    for (const Case& c : cases) {
        // The wrapping object gives the value a place of its own, "/value", for the error check
        // below.
        auto document = ParseValues(std::string("{\"value\": ") + c.json + "}");
        ErrorList context;
        EXPECT_EQ(Read(c.kind, document->Root().Member("value"), context), c.ok) << c.json;
        EXPECT_EQ(context.errors.empty(), c.ok) << c.json;
        // The check for an empty list guards front(), which must not be called on an empty vector.
        if (!c.ok && !context.errors.empty()) {
            // Comparing just the beginning accepts an error on the value itself as well as one on
            // an element inside it, such as "/value/1".
            EXPECT_EQ(context.errors.front().rfind("/value", 0), 0u) << context.errors.front();
        }
    }
}

TEST(FieldReaders, RotationsAreEulerDegreesAndVectorsKeepTheirOrder) {
    auto document = ParseValues(R"({"turn": [10, 20, 30], "tint": [0.1, 0.2, 0.3, 0.4], "mood": 2, "list": [4, 5]})");
    ErrorList context;
    glm::quat turn;
    glm::vec4 tint;
    enum class Mood { Calm, Alert, Hunting } mood = Mood::Calm;
    std::vector<int> list;
    // Fatal, because turn and tint have no initial value and must not be compared after a failed
    // read.
    ASSERT_TRUE(ReadValue(document->Root().Member("turn"), context, turn));
    ASSERT_TRUE(ReadValue(document->Root().Member("tint"), context, tint));
    ASSERT_TRUE(ReadValue(document->Root().Member("mood"), context, mood));
    ASSERT_TRUE(ReadValue(document->Root().Member("list"), context, list));
    const glm::quat expected = Transform::FromEuler({10, 20, 30});
    // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1; the
    // absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(turn, expected)), 1.0f, 1e-6f);
    EXPECT_EQ(tint, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    // The enum is read from its number: 2 is the third enumerator, counting from zero.
    EXPECT_EQ(mood, Mood::Hunting);
    EXPECT_EQ(list, (std::vector<int>{4, 5}));
}

// Reading goes on after a bad element, so one pass reports both "two" at index 1 and 4.5 at index
// 3.
TEST(FieldReaders, AListReportsEveryBadElementAtItsOwnPlace) {
    auto document = ParseValues(R"({"list": [1, "two", 3, 4.5]})");
    ErrorList context;
    std::vector<int> list;
    EXPECT_FALSE(ReadValue(document->Root().Member("list"), context, list));
    ASSERT_EQ(context.errors.size(), 2u);
    EXPECT_EQ(context.errors[0].rfind("/list/1: ", 0), 0u) << context.errors[0];
    EXPECT_EQ(context.errors[1].rfind("/list/3: ", 0), 0u) << context.errors[1];
}
