/*
 * Checks the trace, a file with one JSON object per line. Trace::Value turns each kind of field
 * into JSON text, Trace::Write puts frame, time and event name in front of the fields, and the
 * finished line goes to the open file and to the listeners. Trace is reached through static calls,
 * so its open file, listeners and wall clock outlast a single test and have to be put back. The
 * tests compare whole lines as text, because the order of the fields is part of the format.
 */
#include "data/Trace.h"
#include "support/TestWorld.h"

#include "core/World.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <stdlib.h>

using namespace Engine;

namespace {

// Binary mode keeps line endings as they were written. The newline that ends the last line adds no
// empty entry, so the size is the number of lines, and a file that cannot be opened gives an empty
// list.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// Gives each test a temporary folder of its own, so that no test sees another's trace file.
class TraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qr-trace-XXXXXX").string();
        // mkdtemp writes the real name over the six X's, so it needs a writable buffer, and the
        // pattern holds the folder's path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
    }
    void TearDown() override {
        // Closed before the folder goes, even if the test stopped early; otherwise the next test
        // would start with this trace still open.
        Trace::Close();
        std::filesystem::remove_all(_folder);
    }

    std::filesystem::path _folder;
};

std::string Formatted(Trace::Value value) {
    std::string out;
    value.AppendTo(out);
    return out;
}

TEST(TraceValue, WritesEachKindAsJson) {
    const std::vector<glm::vec3> two = {{1.0f, 2.0f, 3.0f}, {-0.5f, 0.0f, 0.25f}};
    const std::vector<glm::vec3> none;
    const std::string awkward = "say \"hi\"\\\n\t\x01";
    struct Case {
        Trace::Value value;
        const char* expected;
    };
    // The rows guard the places where a conversion could go wrong. The largest unsigned 64-bit
    // number must not pass through a double; 0.1f must be written as the short 0.1 and not with a
    // double's digits; NaN and infinity have no JSON form and become null. A string literal must
    // stay text although a pointer also converts to bool. Ready-made JSON has its raw line break
    // turned into a space, while the escaped \n inside its string stays, so a record never spans
    // two lines.
    const Case cases[] = {
        {nullptr, "null"},
        {true, "true"},
        {false, "false"},
        {-42, "-42"},
        {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {0.1f, "0.1"},
        {2.0f, "2"},
        {1e20f, "1e+20"},
        {-0.0f, "-0"},
        {1.0 / 3.0, "0.3333333333333333"},
        {std::nanf(""), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {"BootstrapState", "\"BootstrapState\""},
        {awkward, "\"say \\\"hi\\\"\\\\\\n\\t\\u0001\""},
        {"Комната", "\"Комната\""},
        {Trace::Json{"{\"a\":\n [1, \"x\\ny\"]}"}, "{\"a\":  [1, \"x\\ny\"]}"},
        {Trace::Json{""}, "null"},
        {glm::vec3(1.5f, -2.0f, 0.1f), "[1.5,-2,0.1]"},
        {two, "[[1,2,3],[-0.5,0,0.25]]"},
        {none, "[]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Formatted(c.value), c.expected);
}

TEST(TraceValue, FloatsReadBackExactly) {
    // Includes the ends of the range: 1e-38f lies below the smallest normal float and
    // 3.4028235e38f is the largest finite one.
    const float values[] = {0.1f, 1.0f / 3.0f, 123456.789f, 1e-38f, 3.4028235e38f, -7.25e-5f};
    for (float value : values) {
        const nlohmann::json parsed = nlohmann::json::parse(Formatted(value));
        EXPECT_EQ(parsed.get<float>(), value) << Formatted(value);
    }
}

TEST_F(TraceTest, LinesCarryFrameTimeEventAndFieldsInOrder) {
    TestWorld world;
    // The nested folder does not exist yet, so Open has to create it.
    const std::filesystem::path path = _folder / "nested" / "run.jsonl";
    ASSERT_TRUE(Trace::Open(path));
    Trace::Write("state_entered", {{"state", "BootstrapState"}});
    // The first step is longer than the engine takes at once: unscaled time counts the clamped third of a second.
    world.Tick(0.5);
    // The time becomes 1/3 + 0.25 = 0.5833333333333333, and the frame is 2 after two ticks.
    world.Tick(0.25);
    Trace::Write("game_saved", {{"record", Trace::Json{"{\"CurrentScene\":\"Room_1\"}"}}, {"count", 3}, {"ok", true}});

    // Read before closing: every line is on disk as soon as it is written.
    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"frame":0,"time":0,"event":"state_entered","state":"BootstrapState"})");
    EXPECT_EQ(
        lines[1],
        R"({"frame":2,"time":0.5833333333333333,"event":"game_saved","record":{"CurrentScene":"Room_1"},"count":3,"ok":true})");
    const nlohmann::json parsed = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(parsed["record"]["CurrentScene"], "Room_1");
}

TEST_F(TraceTest, WritesNothingWhenClosedAndOpenStartsAFreshFile) {
    const std::filesystem::path path = _folder / "run.jsonl";
    Trace::Write("before_open");
    ASSERT_TRUE(Trace::Open(path));
    EXPECT_TRUE(Trace::IsOpen());
    Trace::Write("one");
    Trace::Close();
    EXPECT_FALSE(Trace::IsOpen());
    Trace::Write("after_close");
    // Only "one" is there: lines written before opening or after closing are dropped, not kept for
    // later.
    ASSERT_EQ(ReadLines(path).size(), 1u);

    ASSERT_TRUE(Trace::Open(path));
    Trace::Write("two");
    Trace::Close();
    const std::vector<std::string> lines = ReadLines(path);
    // Opening the same path again empties it, so "one" is gone.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"two\""), std::string::npos);
}

TEST_F(TraceTest, ListenersHearEveryLineAsWrittenWithOrWithoutAFile) {
    World world;
    std::vector<std::string> heard;
    const ListenerToken token = Trace::written().Add([&](std::string_view event, std::string_view line) {
        heard.push_back(std::string(event) + " " + std::string(line));
    });
    Trace::Write("no_file", {{"n", 1}});
    ASSERT_TRUE(Trace::Open(_folder / "run.jsonl"));
    Trace::Write("in_file", {{"scene", "Menu"}});
    // The listener holds a reference to the local list, so it has to be removed before that list
    // goes out of scope.
    Trace::written().Remove(token);
    Trace::Write("unheard");
    Trace::Close();
    EXPECT_EQ(heard, (std::vector<std::string>{R"(no_file {"frame":0,"time":0,"event":"no_file","n":1})",
                                               R"(in_file {"frame":0,"time":0,"event":"in_file","scene":"Menu"})"}));
    const std::vector<std::string> lines = ReadLines(_folder / "run.jsonl");
    // The file holds in_file and unheard, the listener heard no_file and in_file: neither depends
    // on the other.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], heard[1].substr(std::string("in_file ").size())) << "the file holds what was heard";
}

TEST_F(TraceTest, UnwritablePathIsAnErrorAndStaysClosed) {
    LogCapture log;
    // The path is an existing folder, which cannot be opened as a file to write.
    EXPECT_FALSE(Trace::Open(_folder));
    EXPECT_FALSE(Trace::IsOpen());
    EXPECT_TRUE(log.HasError(_folder.string()));
}

} // namespace

TEST_F(TraceTest, TimedLinesCarryTheWallClockOnlyWhenTheRunAsksForIt) {
    World world;
    const std::filesystem::path path = _folder / "run.jsonl";
    ASSERT_TRUE(Trace::Open(path));
    Trace::WriteTimed("state_entered", {{"state", "LoadLevelState"}});
    // A start 250 ms in the past gives a known lower bound without any waiting.
    Trace::UseWallClock(std::chrono::steady_clock::now() - std::chrono::milliseconds(250));
    Trace::WriteTimed("state_entered", {{"state", "LoadLevelState"}});
    Trace::WriteTimed("first_frame", {{"scene", "Room_1"}});
    Trace::Write("scene_loaded", {{"scene", "Room_1"}});
    // Without a start the field disappears again, and later tests find the clock switched off.
    Trace::UseWallClock(std::nullopt);
    Trace::WriteTimed("first_frame", {{"scene", "Room_2"}});
    Trace::Close();

    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], R"({"frame":0,"time":0,"event":"state_entered","state":"LoadLevelState"})");
    const nlohmann::json start = nlohmann::json::parse(lines[1]);
    const nlohmann::json frame = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(start["state"], "LoadLevelState") << "the line's own fields stay as they are";
    EXPECT_GE(start["wall_ms"].get<double>(), 250.0) << "milliseconds since the given start";
    // A wide limit for slow machines that still catches a wrong unit: 250 ms counted in
    // microseconds would be 250000.
    EXPECT_LT(start["wall_ms"].get<double>(), 60000.0);
    EXPECT_GE(frame["wall_ms"].get<double>(), start["wall_ms"].get<double>()) << "a clock that never runs back";
    EXPECT_EQ(lines[2].rfind(",\"wall_ms\":"), lines[2].find(",\"wall_ms\":")) << "one field, the last";
    EXPECT_EQ(lines[3].find("wall_ms"), std::string::npos) << "other lines carry no wall clock";
    EXPECT_EQ(lines[4], R"({"frame":0,"time":0,"event":"first_frame","scene":"Room_2"})");
}
