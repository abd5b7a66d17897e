/*
 * Checks how a list of arguments becomes launch options or a single line of error text. Parse
 * returns an object either way, so ok() is asked first and then either options() or error() is
 * read. The good and the bad cases are tables, so a new rule is one more row. The usage text is
 * searched for each option by name, and that list is kept by hand.
 */
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

using Arguments = std::vector<std::string>;

TEST(CommandLine, NoArgumentsGiveTheDefaults) {
    // The program's own name is not in the list: the first string is already read as an option.
    const CommandLine line = CommandLine::Parse(Arguments{});
    ASSERT_TRUE(line.ok()) << line.error();
    const LaunchOptions& options = line.options();
    EXPECT_FALSE(options.Headless);
    EXPECT_DOUBLE_EQ(options.FixedDt, 1.0 / 60.0);
    EXPECT_FALSE(options.Frames);
    EXPECT_FALSE(options.Seed);
    EXPECT_TRUE(options.DataDir.empty());
    EXPECT_TRUE(options.TraceFile.empty());
    EXPECT_TRUE(line.windowOptions().empty());
}

TEST(CommandLine, ReadsEveryOption) {
    // Both ways of giving a value are mixed, "--seed=7" and "--frames 120", and the blank in the
    // folder's name stays part of one value.
    const CommandLine line =
        CommandLine::Parse(Arguments{"--headless",     "--fixed-dt",         "0.02",         "--frames", "120",
                                     "--seed=7",       "--data-dir",         "/tmp/qr data", "--assets", "assets",
                                     "--input",        "walk.jsonl",         "--trace",      "t.jsonl",  "--screenshot",
                                     "shot.png",       "--screenshot-frame", "30",           "--stats",  "--width",
                                     "1280",           "--height=720",       "--fullscreen", "--vsync",  "off",
                                     "--debug-overlay"});
    ASSERT_TRUE(line.ok()) << line.error();
    const LaunchOptions& options = line.options();
    EXPECT_TRUE(options.Headless);
    EXPECT_DOUBLE_EQ(options.FixedDt, 0.02);
    EXPECT_EQ(options.Frames, 120u);
    EXPECT_EQ(options.Seed, 7u);
    EXPECT_EQ(options.DataDir, "/tmp/qr data");
    EXPECT_EQ(options.AssetsDir, "assets");
    EXPECT_EQ(options.InputFile, "walk.jsonl");
    EXPECT_EQ(options.TraceFile, "t.jsonl");
    EXPECT_EQ(options.ScreenshotFile, "shot.png");
    EXPECT_EQ(options.ScreenshotFrame, 30u);
    EXPECT_TRUE(options.Stats);
    EXPECT_TRUE(options.DebugOverlay);
    EXPECT_EQ(options.Width, 1280);
    EXPECT_EQ(options.Height, 720);
    EXPECT_TRUE(options.Fullscreen);
    EXPECT_EQ(options.Vsync, "off");
    // windowOptions() keeps the order of the arguments, leaves out the likes of --headless and
    // --stats, and joins name and value with a blank whichever way they were given: "--height=720"
    // comes back as "--height 720".
    EXPECT_EQ(line.windowOptions(), (Arguments{"--screenshot shot.png", "--screenshot-frame 30", "--width 1280",
                                               "--height 720", "--fullscreen", "--vsync off"}));
}

TEST(CommandLine, GoodEdgeCases) {
    struct Case {
        Arguments arguments;
        // A plain function pointer, so the checks below cannot capture anything.
        bool (*check)(const LaunchOptions&);
    };
    // Zero frames is a valid number, the largest seed is 2^64 - 1, and an option given twice keeps
    // its last value, so 5 then 9 gives 9.
    const Case cases[] = {
        {{"--frames", "0"}, [](const LaunchOptions& o) { return o.Frames == 0u; }},
        {{"--seed", "18446744073709551615"}, [](const LaunchOptions& o) { return o.Seed == UINT64_MAX; }},
        {{"--frames", "5", "--frames", "9"}, [](const LaunchOptions& o) { return o.Frames == 9u; }},
        {{"--fixed-dt", "1e-3"}, [](const LaunchOptions& o) { return o.FixedDt == 1e-3; }},
        {{"--help"}, [](const LaunchOptions& o) { return o.Help; }},
        {{"--version", "--headless"}, [](const LaunchOptions& o) { return o.Version && o.Headless; }},
    };
    for (const Case& c : cases) {
        const CommandLine line = CommandLine::Parse(c.arguments);
        ASSERT_TRUE(line.ok()) << c.arguments[0] << ": " << line.error();
        EXPECT_TRUE(c.check(line.options())) << c.arguments[0];
    }
}

TEST(CommandLine, BadArgumentsGiveOneLineNamingTheMistake) {
    struct Case {
        Arguments arguments;
        const char* mentions;
    };
    // An argument such as "--headless" is not taken as the value of "--trace", while "-1" is taken
    // as a value and then refused as a number. The seed here is 2^64, one more than fits. "nan"
    // and "inf" need their own care in a range check: nan is neither above nor below 0, and inf is
    // above it. One bad argument spoils the good ones before it.
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"-h"}, "unknown option '-h'"},
        {{"Room_1"}, "unexpected argument 'Room_1'"},
        {{"--frames"}, "'--frames' needs a value"},
        {{"--trace", "--headless"}, "'--trace' needs a value"},
        {{"--trace="}, "'--trace' needs a value"},
        {{"--data-dir", ""}, "'--data-dir' needs a value"},
        {{"--frames", "ten"}, "'ten' is not a whole number"},
        {{"--frames", "-1"}, "'-1' is not a whole number"},
        {{"--frames", "12x"}, "'12x'"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--fixed-dt", "0"}, "above 0"},
        {{"--fixed-dt", "-0.1"}, "above 0"},
        {{"--fixed-dt", "nan"}, "above 0"},
        {{"--fixed-dt", "inf"}, "above 0"},
        {{"--width", "0"}, "'--width'"},
        {{"--height", "tall"}, "'--height'"},
        {{"--vsync", "maybe"}, "on, off or adaptive"},
        {{"--headless=yes"}, "'--headless' takes no value"},
        {{"--headless", "--frames", "3", "--bogus"}, "'--bogus'"},
    };
    for (const Case& c : cases) {
        const CommandLine line = CommandLine::Parse(c.arguments);
        EXPECT_FALSE(line.ok()) << c.mentions;
        EXPECT_NE(line.error().find(c.mentions), std::string::npos) << line.error();
        EXPECT_EQ(line.error().find('\n'), std::string::npos) << line.error();
    }
}

TEST(CommandLine, UsageListsEveryOption) {
    const std::string usage = CommandLine::Usage("quietrooms");
    for (const char* option :
         {"--headless", "--fixed-dt S", "--frames N", "--seed N", "--data-dir DIR", "--assets DIR", "--input FILE",
          "--trace FILE", "--screenshot FILE", "--screenshot-frame N", "--stats", "--debug-overlay", "--width",
          "--height", "--fullscreen", "--vsync MODE", "--help", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
