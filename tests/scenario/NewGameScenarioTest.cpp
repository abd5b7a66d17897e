#include "scenario/GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

} // namespace

// The whole road a new player takes: start-up, the menu, "New game", the first level, quit.
TEST(NewGameScenario, TheMenuStartsTheFirstLevelAndTheStoredRecordReadsBack) {
    GameProcess game;
    const std::string script = std::string(QR_ASSETS_DIR) + "/automation/new_game.jsonl";
    ASSERT_EQ(game.Run({"--headless", "--data-dir", game.folder().string(), "--input", script, "--trace",
                        "trace.jsonl"}),
              0)
        << game.errors();

    std::vector<std::string> road;
    for (const std::string& line : GameProcess::SplitLines(GameProcess::ReadText(game.folder() / "trace.jsonl"))) {
        const json entry = json::parse(line);
        if (entry["event"] == "state_entered")
            road.push_back(entry["state"]);
        else if (entry["event"] == "scene_loaded")
            road.push_back("scene " + entry["scene"].get<std::string>());
        else if (entry["event"] == "automation_click")
            road.push_back(entry["clicked"] ? "clicked" : "click refused");
    }
    EXPECT_EQ(road, (std::vector<std::string>{"BootstrapState", "LoadProgressState", "LoadMenuState",
                                              "scene Initialization", "scene Menu", "LoadLevelState", "clicked",
                                              "scene Room_1", "GameLoopState"}));

    const json prefs = json::parse(GameProcess::ReadText(game.folder() / "prefs.json"));
    const json progress = json::parse(prefs.at("Progress").get<std::string>());
    EXPECT_EQ(progress["GameProgress"]["CurrentScene"], "Room_1");
    EXPECT_TRUE(progress["SettingsProgress"].is_object());
}
