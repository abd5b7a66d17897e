/*
 * Runs text lists of processors over 2D values and compares the results with numbers worked out by
 * hand. A list is parsed into InputProcessor objects first, and ProcessAll then applies them from
 * left to right. The first two tests go through one helper that does both steps, while the last
 * calls the parser alone to see what it refuses. Each test is a table of cases, so a new rule
 * mostly needs a new row.
 */
#include "input/InputProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using Engine::InputProcessor;
using Engine::InputValue;

namespace {

// EXPECT_TRUE does not stop the function, so after a failed parse the value still runs through
// whatever the list holds. The parse error is then reported beside the wrong number.
glm::vec2 Processed(const std::string& processors, glm::vec2 input) {
    std::vector<InputProcessor> list;
    std::string error;
    EXPECT_TRUE(InputProcessor::ParseList(processors, list, error)) << processors << ": " << error;
    return InputProcessor::ProcessAll(list, InputValue::FromVector2(input)).raw();
}

} // namespace

TEST(InputProcessors, ChangeTheValueInTheirOrder) {
    struct Case {
        std::string processors;
        glm::vec2 input;
        glm::vec2 expected;
    };
    // The order shows in the last two rows. With the dead zone first, 0.525 becomes 0.5, and
    // scaling by 300 gives 150, negated by the inversion. With the scale first, 0.525 becomes
    // 157.5, far past the upper bound, so the result is held at 1.
    const std::vector<Case> cases = {
        {"", {0.3f, -0.4f}, {0.3f, -0.4f}},
        {"InvertVector2", {0.3f, -0.4f}, {-0.3f, 0.4f}},
        {"InvertVector2(invertX=false)", {0.3f, -0.4f}, {0.3f, 0.4f}},
        {"InvertVector2(invertY=false)", {0.3f, -0.4f}, {-0.3f, -0.4f}},
        {"ScaleVector2(x=0.05,y=0.05)", {100.0f, -40.0f}, {5.0f, -2.0f}},
        {"ScaleVector2(y=3)", {2.0f, 2.0f}, {2.0f, 6.0f}},
        {"InvertVector2(invertX=false), ScaleVector2(x=0.05, y=0.05)", {10.0f, 20.0f}, {0.5f, -1.0f}},
        // Inverting after scaling or before makes no difference; the dead zone goes before the scale.
        {"InvertVector2(invertX=false),StickDeadzone,ScaleVector2(x=300,y=300)", {0.0f, 0.525f}, {0.0f, -150.0f}},
        {"ScaleVector2(x=300,y=300),StickDeadzone", {0.0f, 0.525f}, {0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        const glm::vec2 out = Processed(c.processors, c.input);
        // The tolerance grows with the expected size: about 0.0015 for 150 but 0.00001 for 0,
        // since float rounding grows with the value too.
        EXPECT_NEAR(out.x, c.expected.x, 1e-5f * (1.0f + std::abs(c.expected.x))) << c.processors;
        EXPECT_NEAR(out.y, c.expected.y, 1e-5f * (1.0f + std::abs(c.expected.y))) << c.processors;
    }
}

TEST(InputProcessors, StickDeadzoneSpreadsTheLengthBetweenItsBoundsAndKeepsTheDirection) {
    struct Case {
        std::string processor;
        float length;
        float expected;
    };
    // The result is (length - min) / (max - min), held between 0 and 1. The default bounds are
    // 0.125 and 0.925, so 0.525 gives 0.4 / 0.8 = 0.5. A length exactly on the lower bound still
    // counts as rest.
    const std::vector<Case> cases = {
        {"StickDeadzone", 0.0f, 0.0f},
        {"StickDeadzone", 0.1f, 0.0f},
        {"StickDeadzone", 0.125f, 0.0f},
        {"StickDeadzone", 0.525f, 0.5f},
        {"StickDeadzone", 0.925f, 1.0f},
        {"StickDeadzone", 1.0f, 1.0f},
        {"StickDeadzone(min=0.2,max=0.8)", 0.5f, 0.5f},
        {"StickDeadzone(min=0.2,max=0.8)", 0.19f, 0.0f},
        {"StickDeadzone(min=0,max=0.5)", 0.25f, 0.5f},
    };
    // This has length 1, (-0.6, 0.8), so multiplying it by a case's length gives an input of just
    // that length. The unequal parts would show a dead zone applied to each axis by itself.
    const glm::vec2 direction = glm::normalize(glm::vec2(-3.0f, 4.0f));
    for (const Case& c : cases) {
        const glm::vec2 out = Processed(c.processor, direction * c.length);
        EXPECT_NEAR(glm::length(out), c.expected, 1e-5f) << c.processor << " at " << c.length;
        // A zero vector has no direction, and dividing by its length would give NaN.
        if (c.expected > 0.0f) {
            EXPECT_NEAR(out.x / glm::length(out), direction.x, 1e-5f);
            EXPECT_NEAR(out.y / glm::length(out), direction.y, 1e-5f);
        }
    }
}

TEST(InputProcessors, BadListsAreRefusedWithAReason) {
    struct Case {
        std::string processors;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"Smooth", "unknown processor 'Smooth'"},
        {"ScaleVector2(z=1)", "ScaleVector2 has no parameter 'z'"},
        {"ScaleVector2(x=fast)", "ScaleVector2(x=...) needs a number, found 'fast'"},
        {"InvertVector2(invertX=maybe)", "needs true or false, found 'maybe'"},
        {"StickDeadzone(min=0.9,max=0.1)", "StickDeadzone needs 0 <= min < max"},
        {"ScaleVector2(x=1", "'(' without ')'"},
        {"ScaleVector2(x)", "is not a parameter like \"name=value\""},
        {"StickDeadzone,", "ends with a comma"},
        {"StickDeadzone,,InvertVector2", "'' is not a name"},
    };
    for (const Case& c : cases) {
        std::vector<InputProcessor> list;
        std::string error;
        EXPECT_FALSE(InputProcessor::ParseList(c.processors, list, error)) << c.processors;
        // The reason needs to be only a part of the message, so the parser may add words around it
        // without breaking the test.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.processors << ": " << error;
    }
}
