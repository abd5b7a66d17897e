/*
 * Checks how an automation script is read from JSON lines and how its events are handed out. Parse
 * turns each good line into an event and logs each bad one with file and line, without giving up
 * on the rest. TakeDue then returns the events whose frame or time has come, each of them once and
 * in file order. Lines that wait for a trace event become due only after NoteTraceEvent has been
 * given a matching line. The tests pass frames and times in by hand, so no world or clock is
 * needed.
 */
#include "platform/AutomationScript.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;

namespace {

// Parses a line that is expected to be good. A failed EXPECT does not stop the test, so an empty
// result gives a default event instead of calling front() on an empty list, and the caller's own
// checks then fail.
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
        // Looks at the fields that belong to this event type. The lambdas capture nothing, so they
        // convert to plain function pointers.
        bool (*check)(const InputEvent&);
    };
    // Key names are accepted in capitals or lower case. A pointer button can be left out, which
    // means the left one, or given as a name or a number, such as 2 for the middle one.
    const Case cases[] = {
        {R"({"t":0,"type":"key_down","key":"W"})", InputEventType::KeyDown,
         [](const InputEvent& e) { return e.Key == Key::W; }},
        {R"({"t":0,"type":"key_up","key":"escape"})", InputEventType::KeyUp,
         [](const InputEvent& e) { return e.Key == Key::Escape; }},
        {R"({"t":0,"type":"key_down","key":"upArrow"})", InputEventType::KeyDown,
         [](const InputEvent& e) { return e.Key == Key::UpArrow; }},
        {R"({"t":0,"type":"pointer_move","x":10,"y":20.5})", InputEventType::PointerMove,
         [](const InputEvent& e) { return e.Position == glm::vec2(10.0f, 20.5f); }},
        {R"({"t":0,"type":"pointer_delta","dx":-3,"dy":4})", InputEventType::PointerDelta,
         [](const InputEvent& e) { return e.Delta == glm::vec2(-3.0f, 4.0f); }},
        {R"({"t":0,"type":"pointer_down","x":1,"y":2})", InputEventType::PointerDown,
         [](const InputEvent& e) { return e.MouseButton == MouseButton::Left && e.Position == glm::vec2(1.0f, 2.0f); }},
        {R"({"t":0,"type":"pointer_up","x":1,"y":2,"button":"right"})", InputEventType::PointerUp,
         [](const InputEvent& e) { return e.MouseButton == MouseButton::Right; }},
        {R"({"t":0,"type":"pointer_down","x":1,"y":2,"button":2})", InputEventType::PointerDown,
         [](const InputEvent& e) { return e.MouseButton == MouseButton::Middle; }},
        {R"({"t":0,"type":"gamepad_stick","stick":"left","x":0.5,"y":-1})", InputEventType::GamepadStick,
         [](const InputEvent& e) { return e.Stick == GamepadStick::Left && e.StickValue == glm::vec2(0.5f, -1.0f); }},
        {R"({"t":0,"type":"gamepad_button","button":"buttonSouth","down":true})", InputEventType::GamepadButton,
         [](const InputEvent& e) { return e.GamepadButton == GamepadButton::South && e.Pressed; }},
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
    // A line is timed by frame or by seconds, and the one not given stays empty instead of being
    // 0, which would be a valid time.
    EXPECT_FALSE(click.Time);
    const AutomationEvent quit = ParseOne(R"({"t":2.5,"type":"quit"})");
    EXPECT_EQ(quit.Action, AutomationAction::Quit);
    EXPECT_EQ(quit.Time, 2.5);
    const AutomationEvent picture = ParseOne(
        R"({"after":{"event":"scene_loaded","scene":"Menu"},"delay":1.5,"type":"screenshot","file":"a/b.png"})");
    EXPECT_EQ(picture.Action, AutomationAction::Screenshot);
    EXPECT_EQ(picture.File, "a/b.png");
    ASSERT_TRUE(picture.After);
    EXPECT_EQ(picture.After->Event, "scene_loaded");
    // The event name is taken out of the "after" object and the rest is kept as JSON text, to be
    // compared with the trace line later.
    EXPECT_EQ(picture.After->Fields, R"({"scene":"Menu"})");
    EXPECT_EQ(picture.Delay, 1.5);
    // A waiting line has neither frame nor time, since its moment is not known until the event is
    // seen.
    EXPECT_FALSE(picture.Time || picture.Frame);
    EXPECT_EQ(click.Timeout, AutomationEvent::DEFAULT_CLICK_TIMEOUT);
    EXPECT_EQ(ParseOne(R"({"t":0,"type":"click","name":"B","timeout":0.5})").Timeout, 0.5);
}

TEST(AutomationScript, BadLinesAreLoggedWithFileAndLineAndTheRestRuns) {
    struct Case {
        const char* line;
        // A piece of the expected message, enough to show that the line was refused for the right
        // reason.
        const char* reason;
    };
    // The rules behind these lines: a line has exactly one of "t", "frame" and "after", so none
    // and two are both refused; "delay" goes only with "after"; times and delays are not negative
    // and frames are whole; a screenshot path may not leave the data folder, by ".." or as an
    // absolute path.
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
        {R"({"t":0,"type":"gamepad_stick","stick":"middle","x":0,"y":0})", "'middle' is not a known stick"},
        {R"({"t":0,"type":"key_down","key":"Hyper"})", "'Hyper' is not a known key"},
        {R"({"t":0,"type":"gamepad_button","button":"buttonUp","down":true})", "not a known button"},
        {R"({"t":1,"after":{"event":"scene_loaded"},"type":"quit"})", "exactly one of 't'"},
        {R"({"t":1,"delay":2,"type":"quit"})", "'delay' counts from an 'after' event"},
        {R"({"after":"scene_loaded","type":"quit"})", "'after' must be an object"},
        {R"({"after":{"scene":"Menu"},"type":"quit"})", "'event' is missing"},
        {R"({"after":{"event":"scene_loaded"},"delay":-1,"type":"quit"})", "'delay' must be"},
        {R"({"t":0,"type":"click","name":"B","timeout":"long"})", "'timeout' must be"},
        {R"({"t":0,"type":"screenshot"})", "'file' is missing"},
        {R"({"t":0,"type":"screenshot","file":"../elsewhere.png"})", "inside the data folder"},
        {R"({"t":0,"type":"screenshot","file":"/tmp/elsewhere.png"})", "inside the data folder"},
        {R"({"t":0,"type":"gamepad_button","button":"start","down":1})", "'down' must be"},
        {R"({"t":0,"type":"touch_began","id":-1,"x":0,"y":0})", "'id' must be"},
        {R"({"t":0,"type":"click"})", "'name' is missing"},
    };
    for (const Case& c : cases) {
        // A new log for each case, so that a message from an earlier line cannot satisfy this one.
        LogCapture log;
        AutomationScript script;
        // The bad line stands third, after a good line and a blank one, and another good line
        // follows. The blank line is counted but is neither an event nor an error.
        script.Parse(std::string(R"({"frame":1,"type":"key_down","key":"W"})") + "\n\n" + c.line + "\n" +
                         R"({"frame":2,"type":"quit"})" + "\n",
                     "walk.jsonl");
        // Exactly one error, so a bad line is given up at its first fault and does not spoil its
        // neighbours.
        EXPECT_EQ(script.errorCount(), 1) << c.line;
        EXPECT_TRUE(log.HasError("walk.jsonl:3: ")) << c.line;
        EXPECT_TRUE(log.HasError(c.reason)) << c.line << " should say " << c.reason;
        // An ASSERT, because the next check indexes the list; it ends the whole test, not just
        // this case.
        ASSERT_EQ(script.events().size(), 2u) << c.line;
        EXPECT_EQ(script.events()[1].Line, 4);
    }
}

TEST(AutomationScript, TakesEachEventOnceWhenDueInFileOrder) {
    AutomationScript script;
    // Frames and seconds are mixed, and the lines are not in order of time, so the order of the
    // results shows which order the script keeps.
    script.Parse(R"({"frame":3,"type":"key_down","key":"A"}
{"t":0,"type":"key_down","key":"B"}
{"t":0.05,"type":"key_down","key":"C"}
{"frame":1,"type":"key_down","key":"D"}
{"t":0.5,"type":"quit"}
)",
                 "order.jsonl");
    // Joins the key names into one string, so one comparison checks both which events came and in
    // what order. Names come back in lower case, and Q stands for the quit, which has no key.
    auto keys = [](const std::vector<AutomationEvent>& events) {
        std::string out;
        for (const AutomationEvent& event : events)
            out += event.Action == AutomationAction::Quit ? "Q" : std::string(KeyNames().NameOf(event.Input.Key));
        return out;
    };
    // "B" is due by time and "D" by frame; they come out as they stand in the file.
    EXPECT_EQ(keys(script.TakeDue(1, 0.0)), "bd");
    // The same moment again gives nothing, since events already taken do not return.
    EXPECT_EQ(keys(script.TakeDue(1, 0.0)), "");
    EXPECT_EQ(keys(script.TakeDue(2, 1.0 / 60)), "");
    // Frame 3 was skipped, so "A" is overdue and still comes; "C" has its 0.05 s at 3/60.
    EXPECT_EQ(keys(script.TakeDue(4, 3.0 / 60)), "ac");
    EXPECT_FALSE(script.finished());
    // Thirty steps of 1/60 s fall just short of 0.5 s in floating point; the event still belongs to that frame.
    double time = 0.0;
    for (int i = 0; i < 30; ++i)
        time += 1.0 / 60;
    // Makes sure the sum really falls short, or the next check would pass without testing the
    // tolerance.
    ASSERT_LT(time, 0.5);
    EXPECT_EQ(keys(script.TakeDue(31, time)), "Q");
    EXPECT_TRUE(script.finished());
}

// Four lines wait for trace events: two for the same one, with and without a delay, one with a
// boolean and a number to match, and one with no fields at all.
TEST(AutomationScript, ALineAfterATraceEventIsDueItsDelayAfterTheFirstMatch) {
    AutomationScript script;
    script.Parse(R"({"after":{"event":"scene_loaded","scene":"Room_1"},"type":"key_down","key":"a"}
{"after":{"event":"scene_loaded","scene":"Room_1"},"delay":0.5,"type":"key_down","key":"b"}
{"after":{"event":"door_swing_ended","open":true,"speed":2},"type":"key_down","key":"c"}
{"after":{"event":"progress_reset"},"type":"key_down","key":"d"}
)",
                 "waits.jsonl");
    ASSERT_EQ(script.errorCount(), 0);
    auto keys = [&](std::uint64_t frames, double time) {
        std::string out;
        for (const AutomationEvent& event : script.TakeDue(frames, time))
            out += KeyNames().NameOf(event.Input.Key);
        return out;
    };
    EXPECT_EQ(keys(100, 100.0), "") << "nothing has happened yet, however long";
    // The last argument is the moment the line was written, from which a delay counts. This one
    // has the right event but the wrong scene.
    script.NoteTraceEvent("scene_loaded", R"({"frame":5,"time":1,"event":"scene_loaded","scene":"Menu"})", 1.0);
    // The speed differs here, and the line below lacks the "open" field; either is enough to
    // refuse the match.
    script.NoteTraceEvent("door_swing_ended", R"({"event":"door_swing_ended","open":true,"speed":3})", 1.0);
    script.NoteTraceEvent("door_swing_ended", R"({"event":"door_swing_ended","speed":2})", 1.0);
    EXPECT_EQ(keys(6, 1.1), "") << "fields that differ or are missing do not match";

    // The trace line has more fields than the script asked for, such as "frame" and "time"; those
    // extras do not prevent a match.
    script.NoteTraceEvent("scene_loaded", R"({"frame":8,"time":2,"event":"scene_loaded","scene":"Room_1"})", 2.0);
    script.NoteTraceEvent("door_swing_ended", R"({"event":"door_swing_ended","open":true,"speed":2.0})", 2.0);
    script.NoteTraceEvent("progress_reset", R"({"event":"progress_reset"})", 2.0);
    // "b" matched at 2.0 as well, but its 0.5 s delay holds it until 2.5.
    EXPECT_EQ(keys(9, 2.0), "acd") << "numbers match by value; no fields match any line of the event";
    // A later match does not move the wait on.
    script.NoteTraceEvent("scene_loaded", R"({"frame":9,"time":2.25,"event":"scene_loaded","scene":"Room_1"})", 2.25);
    EXPECT_EQ(keys(10, 2.4), "");
    // Had the match at 2.25 restarted the wait, "b" would be due at 2.75 and this would be empty.
    EXPECT_EQ(keys(11, 2.5), "b");
    EXPECT_TRUE(script.finished());
}

// A file that cannot be read makes Load return false and logs an error with the path, so a
// mistyped script name is not taken for an empty script.
TEST(AutomationScript, MissingFileIsAnError) {
    LogCapture log;
    AutomationScript script;
    EXPECT_FALSE(script.Load("/nonexistent/qr/walk.jsonl"));
    EXPECT_TRUE(log.HasError("/nonexistent/qr/walk.jsonl"));
}

} // namespace
