/*
 * Plays a scripted headless run in which each key press waits for the trace event of the mode
 * before it, then compares the whole sequence of overlay modes.
 */
#include "scenario/GameProcess.h"
#include "scenario/TracedEvents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using nlohmann::json;

// The overlay as a player reaches it: on from the start with --debug-overlay, F3 adds the navigation mesh, F3 again
// hides it.
TEST(EnemyDebugOverlayScenario, StartsOnWithTheOptionAndF3StepsThroughItsModes) {
    GameProcess game;
    const std::filesystem::path script = game.folder() / "overlay.jsonl";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game starts. F3 is released before its second press, which comes 0.1 later. The
    // last line ends the run even if an awaited mode never appears.
    std::ofstream(script)
        << R"({"after": {"event": "scene_loaded", "scene": "Menu"}, "type": "key_down", "key": "f3"})" << '\n'
        << R"({"after": {"event": "debug_overlay", "mode": "enemies_and_navmesh"}, "type": "key_up", "key": "f3"})"
        << '\n'
        << R"({"after": {"event": "debug_overlay", "mode": "enemies_and_navmesh"}, "delay": 0.1, "type": "key_down", )"
           R"("key": "f3"})"
        << '\n'
        << R"({"after": {"event": "debug_overlay", "mode": "off"}, "type": "quit"})" << '\n'
        << R"({"t": 30, "type": "quit"})" << '\n';
    ASSERT_EQ(game.Run({"--headless", "--debug-overlay", "--data-dir", game.folder().string(), "--input",
                        script.string(), "--trace", "trace.jsonl"}),
              0)
        << game.errors();
    std::vector<std::string> modes;
    for (const json& line : TracedEvents(game, "debug_overlay"))
        modes.push_back(line["mode"]);
    // Comparing whole lists also catches a repeated, extra or misordered mode.
    EXPECT_EQ(modes, (std::vector<std::string>{"enemies", "enemies_and_navmesh", "off"}));
}
