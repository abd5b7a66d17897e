#include "scenario/GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using nlohmann::json;

/// A record left by an earlier game in the second level: its position there, a spent key, and settings of its own.
const json EARLIER_GAME = {
    {"GameProgress",
     {{"CurrentScene", "Room_2"},
      {"PositionOnLevels", {{{"LevelName", "Room_2"}, {"Position", {{"X", 1.5}, {"Y", 0.0}, {"Z", 7.0}}}}}},
      {"SavedItems", {{{"Id", 1}, {"ItemStatus", 2}}}}}},
    {"SettingsProgress", {{"Sencitivity", 3.5}, {"QualityLevel", 2}}}};

json StoredProgress(const GameProcess& game) {
    const json prefs = json::parse(GameProcess::ReadText(game.folder() / "prefs.json"));
    return json::parse(prefs.at("Progress").get<std::string>());
}

} // namespace

// The whole road a player takes to a new game over an earlier one: start-up, the menu, "New game", the first
// level, quit. The new game writes a fresh game part into the store and keeps the settings.
TEST(NewGameScenario, TheMenuStartsTheFirstLevelAndStoresAFreshGameOverTheEarlierOne) {
    GameProcess game;
    std::ofstream(game.folder() / "prefs.json") << json{{"Progress", EARLIER_GAME.dump()}}.dump();
    ASSERT_EQ(StoredProgress(game)["GameProgress"]["CurrentScene"], "Room_2");

    const std::string script = std::string(QR_ASSETS_DIR) + "/automation/new_game.jsonl";
    ASSERT_EQ(
        game.Run({"--headless", "--data-dir", game.folder().string(), "--input", script, "--trace", "trace.jsonl"}), 0)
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
        else if (entry["event"] == "progress_reset")
            road.push_back("progress_reset");
    }
    EXPECT_EQ(road, (std::vector<std::string>{"BootstrapState", "LoadProgressState", "LoadMenuState",
                                              "scene Initialization", "scene Menu", "LoadLevelState", "progress_reset",
                                              "clicked", "scene Room_1", "GameLoopState"}));

    const json progress = StoredProgress(game);
    const json& fresh = progress["GameProgress"];
    EXPECT_EQ(fresh["CurrentScene"], "Room_1");
    EXPECT_EQ(fresh["PositionOnLevels"], json::array()) << "the earlier game's position is gone";
    EXPECT_EQ(fresh["SavedItems"], json::array()) << "and so is its spent key";
    EXPECT_EQ(progress["SettingsProgress"]["Sencitivity"], 3.5) << "the settings stay";
    EXPECT_EQ(progress["SettingsProgress"]["QualityLevel"], 2);
}
