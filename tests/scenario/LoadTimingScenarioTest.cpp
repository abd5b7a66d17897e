#include "scenario/GameProcess.h"
#include "scenario/TracedEvents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using nlohmann::json;

// New game from the menu with the wall clock asked for: the load's start, the level in place and its first frame
// are traced in that order, each with a real time that does not run back; without the option no line has one.
TEST(LoadTimingScenario, TheLoadOfALevelIsTimedFromItsStartToItsFirstFrame) {
    const std::string script = std::string(QR_ASSETS_DIR) + "/automation/new_game.jsonl";
    for (bool wallClock : {true, false}) {
        SCOPED_TRACE(wallClock ? "with the wall clock" : "without");
        GameProcess game;
        std::vector<std::string> arguments = {"--headless", "--data-dir", game.folder().string(), "--input",
                                              script,       "--trace",    "trace.jsonl"};
        if (wallClock)
            arguments.push_back("--trace-wall-clock");
        ASSERT_EQ(game.Run(arguments), 0) << game.errors();

        std::vector<json> marks;
        for (const json& entry : TracedEvents(game, "state_entered"))
            if (entry["state"] == "LoadLevelState")
                marks.push_back(entry);
        for (const char* event : {"scene_loaded", "first_frame"})
            for (const json& entry : TracedEvents(game, event))
                if (entry["scene"] == "Room_1")
                    marks.push_back(entry);
        ASSERT_EQ(marks.size(), 3u) << "the load's start, the level loaded, its first frame";
        EXPECT_LE(marks[0]["frame"], marks[1]["frame"]);
        EXPECT_EQ(marks[2]["frame"].get<int>(), marks[1]["frame"].get<int>() + 1)
            << "the level is first drawn in the frame after its load, once the player and its camera are in it";
        for (std::size_t i = 0; i < marks.size(); ++i) {
            ASSERT_EQ(marks[i].contains("wall_ms"), wallClock) << marks[i].dump();
            if (wallClock && i > 0) {
                EXPECT_GE(marks[i]["wall_ms"].get<double>(), marks[i - 1]["wall_ms"].get<double>());
            }
        }
    }
}
