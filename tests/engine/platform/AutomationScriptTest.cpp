#include "platform/AutomationScript.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;

namespace {

AutomationEvent ParseOne(const std::string& line) {
    AutomationScript script;
    script.Parse(line, "one.jsonl");
    EXPECT_EQ(script.errorCount(), 0) << line;
    return script.events().empty() ? AutomationEvent{} : script.events().front();
}

TEST(AutomationScript, ReadsEveryEventType) {
    struct Case {
        const char* line;
        InputEventType type;
        bool (*check)(const InputEvent&);
    };
    const Case cases[] = {
        {R"({"t":0,"type":"key_down","key":"W"})", InputEventType::KeyDown,
         [](const InputEvent& e) { return e.Key == "W"; }},
        {R"({"t":0,"type":"key_up","key":"Escape"})", InputEventType::KeyUp,
         [](const InputEvent& e) { return e.Key == "Escape"; }},
        {R"({"t":0,"type":"pointer_move","x":10,"y":20.5})", InputEventType::PointerMove,
         [](const InputEvent& e) { return e.Position == glm::vec2(10.0f, 20.5f); }},
        {R"({"t":0,"type":"pointer_delta","dx":-3,"dy":4})", InputEventType::PointerDelta,
         [](const InputEvent& e) { return e.Delta == glm::vec2(-3.0f, 4.0f); }},
        {R"({"t":0,"type":"pointer_down","x":1,"y":2})", InputEventType::PointerDown,
         [](const InputEvent& e) { return e.Button == "left" && e.Position == glm::vec2(1.0f, 2.0f); }},
        {R"({"t":0,"type":"pointer_up","x":1,"y":2,"button":"right"})", InputEventType::PointerUp,
         [](const InputEvent& e) { return e.Button == "right"; }},
        {R"({"t":0,"type":"pointer_down","x":1,"y":2,"button":2})", InputEventType::PointerDown,
         [](const InputEvent& e) { return e.Button == "middle"; }},
        {R"({"t":0,"type":"gamepad_stick","stick":"left","x":0.5,"y":-1})", InputEventType::GamepadStick,
         [](const InputEvent& e) { return e.Stick == "left" && e.StickValue == glm::vec2(0.5f, -1.0f); }},
        {R"({"t":0,"type":"gamepad_button","button":"buttonSouth","down":true})", InputEventType::GamepadButton,
         [](const InputEvent& e) { return e.Button == "buttonSouth" && e.Pressed; }},
        {R"({"t":0,"type":"touch_began","id":2,"x":100,"y":50})", InputEventType::TouchBegan,
         [](const InputEvent& e) { return e.TouchId == 2 && e.Position == glm::vec2(100.0f, 50.0f); }},
        {R"({"t":0,"type":"touch_moved","id":2,"x":110,"y":50})", InputEventType::TouchMoved,
         [](const InputEvent& e) { return e.TouchId == 2; }},
        {R"({"t":0,"type":"touch_ended","id":0,"x":110,"y":55})", InputEventType::TouchEnded,
         [](const InputEvent& e) { return e.TouchId == 0; }},
    };
    for (const Case& c : cases) {
        const AutomationEvent event = ParseOne(c.line);
        EXPECT_EQ(event.Action, AutomationAction::Input) << c.line;
        EXPECT_EQ(event.Input.Type, c.type) << c.line;
        EXPECT_TRUE(c.check(event.Input)) << c.line;
    }

    const AutomationEvent click = ParseOne(R"({"frame":3,"type":"click","name":"NewGameButton"})");
    EXPECT_EQ(click.Action, AutomationAction::Click);
    EXPECT_EQ(click.Name, "NewGameButton");
    EXPECT_EQ(click.Frame, 3u);
    EXPECT_FALSE(click.Time);
    const AutomationEvent quit = ParseOne(R"({"t":2.5,"type":"quit"})");
    EXPECT_EQ(quit.Action, AutomationAction::Quit);
    EXPECT_EQ(quit.Time, 2.5);
}

TEST(AutomationScript, BadLinesAreLoggedWithFileAndLineAndTheRestRuns) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"t":0,"type":"key_down")", "not valid JSON"},
        {R"([1,2])", "JSON object"},
        {R"({"type":"quit"})", "exactly one of 't'"},
        {R"({"t":1,"frame":2,"type":"quit"})", "exactly one of 't'"},
        {R"({"t":-1,"type":"quit"})", "'t' must be"},
        {R"({"t":"soon","type":"quit"})", "'t' must be"},
        {R"({"frame":1.5,"type":"quit"})", "'frame' must be"},
        {R"({"frame":-2,"type":"quit"})", "'frame' must be"},
        {R"({"t":0})", "'type' is missing"},
        {R"({"t":0,"type":"jump"})", "unknown type 'jump'"},
        {R"({"t":0,"type":"key_down"})", "'key' is missing"},
        {R"({"t":0,"type":"key_down","key":""})", "'key' must be"},
        {R"({"t":0,"type":"pointer_move","x":"left","y":1})", "'x' must be a number"},
        {R"({"t":0,"type":"pointer_delta","dx":1})", "'dy' is missing"},
        {R"({"t":0,"type":"pointer_down","x":1,"y":1,"button":"fourth"})", "'button' must be"},
        {R"({"t":0,"type":"gamepad_stick","stick":"middle","x":0,"y":0})", "'stick' must be"},
        {R"({"t":0,"type":"gamepad_button","button":"start","down":1})", "'down' must be"},
        {R"({"t":0,"type":"touch_began","id":-1,"x":0,"y":0})", "'id' must be"},
        {R"({"t":0,"type":"click"})", "'name' is missing"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        AutomationScript script;
        script.Parse(std::string(R"({"frame":1,"type":"key_down","key":"W"})") + "\n\n" + c.line + "\n" +
                         R"({"frame":2,"type":"quit"})" + "\n",
                     "walk.jsonl");
        EXPECT_EQ(script.errorCount(), 1) << c.line;
        EXPECT_TRUE(log.HasError("walk.jsonl:3: ")) << c.line;
        EXPECT_TRUE(log.HasError(c.reason)) << c.line << " should say " << c.reason;
        ASSERT_EQ(script.events().size(), 2u) << c.line;
        EXPECT_EQ(script.events()[1].Line, 4);
    }
}

TEST(AutomationScript, TakesEachEventOnceWhenDueInFileOrder) {
    AutomationScript script;
    script.Parse(R"({"frame":3,"type":"key_down","key":"A"}
{"t":0,"type":"key_down","key":"B"}
{"t":0.05,"type":"key_down","key":"C"}
{"frame":1,"type":"key_down","key":"D"}
{"t":0.5,"type":"quit"}
)",
                 "order.jsonl");
    auto keys = [](const std::vector<AutomationEvent>& events) {
        std::string out;
        for (const AutomationEvent& event : events)
            out += event.Action == AutomationAction::Quit ? "Q" : event.Input.Key;
        return out;
    };
    EXPECT_EQ(keys(script.TakeDue(1, 0.0)), "BD");
    EXPECT_EQ(keys(script.TakeDue(1, 0.0)), "");
    EXPECT_EQ(keys(script.TakeDue(2, 1.0 / 60)), "");
    EXPECT_EQ(keys(script.TakeDue(4, 3.0 / 60)), "AC");
    EXPECT_FALSE(script.finished());
    // Thirty steps of 1/60 s fall just short of 0.5 s in floating point; the event still belongs to that frame.
    double time = 0.0;
    for (int i = 0; i < 30; ++i)
        time += 1.0 / 60;
    ASSERT_LT(time, 0.5);
    EXPECT_EQ(keys(script.TakeDue(31, time)), "Q");
    EXPECT_TRUE(script.finished());
}

TEST(AutomationScript, MissingFileIsAnError) {
    LogCapture log;
    AutomationScript script;
    EXPECT_FALSE(script.Load("/nonexistent/qr/walk.jsonl"));
    EXPECT_TRUE(log.HasError("/nonexistent/qr/walk.jsonl"));
}

} // namespace
