#include "scenario/GameProcess.h"
#include "scenario/TracedEvents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

/// Runs one of the scripts that take the README's pictures, headless (the pictures are skipped, the waits are not).
int RunScript(GameProcess& game, const std::string& name) {
    const std::string script = std::string(QR_ASSETS_DIR) + "/automation/" + name;
    return game.Run({"--headless", "--data-dir", game.folder().string(), "--input", script, "--trace", "trace.jsonl"});
}

} // namespace

// A new game walks out of the bedroom and through the first door: the house's ambience starts with the level, the
// steps on its boards are the wooden ones, and the hall picture's wait (the door standing open) comes.
TEST(LevelSoundScenario, TheFirstLevelSoundsLikeTheHouseAndItsBoards) {
    GameProcess game;
    ASSERT_EQ(RunScript(game, "screenshots_room1.jsonl"), 0) << game.errors();

    const std::vector<json> started = TracedEvents(game, "ambience_started");
    ASSERT_EQ(started.size(), 1u) << game.errors();
    EXPECT_EQ(started[0]["level"], "Room_1");
    EXPECT_EQ(started[0]["clip"], "ambience_house");

    const std::vector<json> steps = TracedEvents(game, "footstep");
    ASSERT_GE(steps.size(), 2u) << "the script walks";
    for (const json& step : steps)
        EXPECT_TRUE(step["clip"].get<std::string>().starts_with("step_wood_")) << step.dump();

    const std::vector<json> doors = TracedEvents(game, "door_swing_ended");
    ASSERT_FALSE(doors.empty()) << "the hall picture would never be taken";
    EXPECT_EQ(doors[0]["door"], "Door");
    EXPECT_EQ(doors[0]["open"], true);
}

// A game saved in the second level, continued: the cellar's ambience plays there, the house's never started, and
// the first steps from the start marker sound like a floor the footstep table knows.
TEST(LevelSoundScenario, TheSecondLevelHasItsOwnAmbience) {
    GameProcess game;
    std::ofstream(game.folder() / "prefs.json")
        << json{{"Progress", json{{"GameProgress", {{"CurrentScene", "Room_2"}}}}.dump()}}.dump();
    ASSERT_EQ(RunScript(game, "screenshots_room2.jsonl"), 0) << game.errors();

    const std::vector<json> started = TracedEvents(game, "ambience_started");
    ASSERT_EQ(started.size(), 1u) << game.errors();
    EXPECT_EQ(started[0]["level"], "Room_2");
    EXPECT_EQ(started[0]["clip"], "ambience_cellar");

    const std::vector<json> steps = TracedEvents(game, "footstep");
    ASSERT_GE(steps.size(), 1u) << "the script walks";
    for (const json& step : steps)
        EXPECT_TRUE(step["clip"].get<std::string>().starts_with("step_")) << step.dump();
}
