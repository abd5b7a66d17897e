/*
 * Runs the real game executable and checks what shows from outside: its exit code, its output, its
 * log file and the trace, which holds one JSON object per line. Each run gets its own GameProcess,
 * and its files must be read while that object lives, because they go with it. Two small helpers
 * build the arguments of a headless run and parse its trace.
 */
#include "scenario/GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

using nlohmann::json;

// json::parse throws on a half-written line, so call this once the game has ended. A missing or
// empty file gives an empty list.
std::vector<json> ReadTrace(const std::filesystem::path& path) {
    std::vector<json> lines;
    for (const std::string& line : GameProcess::SplitLines(GameProcess::ReadText(path)))
        lines.push_back(json::parse(line));
    return lines;
}

// The data folder is the process object's own, so runs share no stored state. A relative trace
// name such as t.jsonl is looked up in that folder too.
std::vector<std::string> Headless(const GameProcess& game, std::vector<std::string> more) {
    std::vector<std::string> arguments = {"--headless", "--data-dir", game.folder().string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// A failed ASSERT leaves only this helper, not the calling test; here it keeps back() from being
// called on an empty list. The player may be null, otherwise it must be an array of three.
void ExpectAppQuitLast(const std::vector<json>& trace, std::uint64_t frames) {
    ASSERT_FALSE(trace.empty());
    const json& last = trace.back();
    EXPECT_EQ(last["event"], "app_quit");
    EXPECT_EQ(last["frame"], frames);
    EXPECT_TRUE(last["scene"].is_string());
    EXPECT_TRUE(last["player"].is_null() || (last["player"].is_array() && last["player"].size() == 3));
    EXPECT_TRUE(last["enemies"].is_array());
}

TEST(HeadlessRun, StartsTheGameInFrameZeroAndEndsWithAppQuit) {
    GameProcess game;
    ASSERT_EQ(game.Run(Headless(game, {"--frames", "120", "--trace", "t.jsonl"})), 0) << game.errors();
    const std::vector<json> trace = ReadTrace(game.folder() / "t.jsonl");

    std::vector<std::string> firstFrameStates;
    for (const json& line : trace)
        if (line["frame"] <= 1 && line["event"] == "state_entered")
            firstFrameStates.push_back(line["state"]);
    // The size is asserted before the indexing below, which would otherwise read past the end when
    // fewer than two states were entered in frames 0 and 1.
    ASSERT_GE(firstFrameStates.size(), 2u);
    EXPECT_EQ(firstFrameStates[0], "BootstrapState");
    EXPECT_EQ(firstFrameStates[1], "LoadProgressState");
    ExpectAppQuitLast(trace, 120);
    EXPECT_TRUE(std::filesystem::exists(game.folder() / "logs" / "quietrooms.log"));
}

TEST(HeadlessRun, CommandLineMistakesExitWithOneLine) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        const char* mentions;
    };
    // Exit code 2 is expected for arguments the game cannot accept, 1 for well-formed ones whose
    // path does not exist.
    const Case cases[] = {
        {{"--frames", "ten"}, 2, "--frames"},
        {{"--teleport"}, 2, "--teleport"},
        {{"--headless", "--assets", "/nonexistent/qr-assets"}, 1, "/nonexistent/qr-assets"},
        {{"--headless", "--input", "/nonexistent/qr-walk.jsonl"}, 1, "/nonexistent/qr-walk.jsonl"},
    };
    for (const Case& c : cases) {
        GameProcess game;
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--data-dir", game.folder().string()});
        EXPECT_EQ(game.Run(arguments), c.exitCode) << c.mentions;
        const std::vector<std::string> errors = GameProcess::SplitLines(game.errors());
        ASSERT_EQ(errors.size(), 1u) << game.errors();
        EXPECT_TRUE(errors[0].starts_with("quietrooms: ")) << errors[0];
        EXPECT_NE(errors[0].find(c.mentions), std::string::npos) << errors[0];
    }
}

TEST(HeadlessRun, HelpAndVersionPrintAndExitZero) {
    GameProcess help;
    EXPECT_EQ(help.Run({"--help"}), 0);
    EXPECT_NE(help.output().find("--frames N"), std::string::npos);
    GameProcess version;
    EXPECT_EQ(version.Run({"--version"}), 0);
    EXPECT_TRUE(version.output().starts_with("quietrooms "));
}

TEST(HeadlessRun, WindowOptionsAreReportedAsIgnoredInOneLine) {
    GameProcess game;
    ASSERT_EQ(game.Run(Headless(game, {"--frames", "1", "--width", "800", "--fullscreen"})), 0) << game.errors();
    const std::vector<std::string> output = GameProcess::SplitLines(game.output());
    // Both options must stand in the same line: one line for each would leave this count at 0, and
    // a repeated line would make it 2.
    int mentions = 0;
    for (const std::string& line : output)
        if (line.find("--width 800") != std::string::npos && line.find("--fullscreen") != std::string::npos)
            ++mentions;
    EXPECT_EQ(mentions, 1) << game.output();
}

TEST(HeadlessRun, TerminationEndsTheRunCleanly) {
    GameProcess game;
    ASSERT_TRUE(game.Start(Headless(game, {"--trace", "t.jsonl"})));
    // Wait until the game is running (its start-up is traced), then ask it to stop as a desktop would.
    const std::filesystem::path tracePath = game.folder() / "t.jsonl";
    // 2000 tries with 5 ms between them give the start-up at least ten seconds. The text is only
    // tested for being empty, not parsed, as its last line may be incomplete. A signal sent before
    // the game handles it would kill the process, and Wait would give -1 instead of 0.
    for (int i = 0; i < 2000 && GameProcess::ReadText(tracePath).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    game.Signal(SIGTERM);
    ASSERT_EQ(game.Wait(), 0) << game.errors();
    const std::vector<json> trace = ReadTrace(tracePath);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back()["event"], "app_quit");
}

TEST(HeadlessRun, SameSeedAndScriptGiveTheSameTraceByteForByte) {
    const std::string script = std::string(QR_ASSETS_DIR) + "/automation/determinism.jsonl";
    std::string traces[2];
    for (std::string& trace : traces) {
        GameProcess game;
        ASSERT_EQ(
            game.Run(Headless(game, {"--seed", "1234", "--frames", "900", "--input", script, "--trace", "t.jsonl"})), 0)
            << game.errors();
        // The text is copied out here because the game object, and its folder with it, is gone at
        // the end of each pass.
        trace = GameProcess::ReadText(game.folder() / "t.jsonl");
    }
    EXPECT_FALSE(traces[0].empty());
    // Two runs that both ignored the script would also match, so a click must show up in the trace
    // before the comparison means anything.
    EXPECT_NE(traces[0].find("\"event\":\"automation_click\""), std::string::npos);
    EXPECT_EQ(traces[0], traces[1]);
}

} // namespace
