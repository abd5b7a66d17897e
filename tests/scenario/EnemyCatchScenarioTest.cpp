#include "scenario/GameProcess.h"
#include "scenario/TracedEvents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The stranger's catch played by the script a player could play: continue a save in Room_2, walk into the
// stranger's view, stand. It chases with the dangerous music, catches, the death screen's buttons take the player
// back to the last save or to the main menu.

namespace {

using nlohmann::json;

const std::string SCRIPT = std::string(QR_ASSETS_DIR) + "/automation/enemy_catch.jsonl";

/// An object of the level file found by a test, wherever it is nested; its position adds its parents' positions.
std::optional<json> FindObject(const json& objects, const std::function<bool(const json&)>& test,
                               const json& parentPosition = json::array({0.0, 0.0, 0.0})) {
    for (const json& object : objects) {
        json position = object.value("position", json::array({0.0, 0.0, 0.0}));
        for (int axis = 0; axis < 3; ++axis)
            position[axis] = position[axis].get<double>() + parentPosition[axis].get<double>();
        if (test(object)) {
            json found = object;
            found["position"] = position;
            return found;
        }
        if (object.contains("children"))
            if (std::optional<json> child = FindObject(object["children"], test, position))
                return child;
    }
    return std::nullopt;
}

/// Where Room_2 puts its start and the stranger's patrol point 0, read from the level as it is built today.
struct Room2 {
    json start;
    json patrolPoint0;

    Room2() {
        const json level = json::parse(GameProcess::ReadText(std::string(QR_ASSETS_DIR) + "/scenes/Room_2.json"));
        const json& objects = level["objects"];
        start = FindObject(objects, [](const json& object) {
                    return object.value("tag", "") == "InitialPoint";
                }).value_or(json::object({{"position", {0.0, 0.0, 0.0}}}))["position"];
        std::string pointId;
        FindObject(objects, [&pointId](const json& object) {
            if (object.value("template", "") != "resources/Stranger" || !object.contains("overrides"))
                return false;
            for (const auto& [key, fields] : object["overrides"].items())
                if (key.ends_with("/BotStrategy") && fields.contains("PatrolPoints"))
                    pointId = fields["PatrolPoints"][0].get<std::string>().substr(1);
            return !pointId.empty();
        });
        if (std::optional<json> point =
                FindObject(objects, [&pointId](const json& object) { return object.value("id", "") == pointId; }))
            patrolPoint0 = (*point)["position"];
    }
};

double Flat(const json& a, const json& b) {
    return std::hypot(a[0].get<double>() - b[0].get<double>(), a[2].get<double>() - b[2].get<double>());
}

/// One headless run of the catch script (or of a copy changed by the test) from a save half a metre beside the
/// level's start.
class EnemyCatchRun {
public:
    GameProcess game;
    Room2 room;
    json saved;

    int Run(const std::string& script) {
        saved = room.start;
        saved[0] = saved[0].get<double>() + 0.5;
        const json record = {
            {"GameProgress",
             {{"CurrentScene", "Room_2"},
              {"PositionOnLevels",
               {{{"LevelName", "Room_2"}, {"Position", {{"X", saved[0]}, {"Y", saved[1]}, {"Z", saved[2]}}}}}}}}};
        std::ofstream(game.folder() / "prefs.json") << json{{"Progress", record.dump()}}.dump();
        return game.Run(
            {"--headless", "--data-dir", game.folder().string(), "--input", script, "--trace", "trace.jsonl"});
    }

    /// The events of the run after the first `event` line, in order.
    std::vector<json> After(const std::string& event) const {
        std::vector<json> lines;
        bool seen = false;
        for (const std::string& text : GameProcess::SplitLines(GameProcess::ReadText(game.folder() / "trace.jsonl"))) {
            json line = json::parse(text);
            if (seen)
                lines.push_back(line);
            seen = seen || line["event"] == event;
        }
        return lines;
    }
    bool ClickedOnce(const std::string& button) const {
        int clicks = 0;
        for (const json& click : TracedEvents(game, "automation_click"))
            clicks += click["name"] == button && click["clicked"] == true;
        return clicks == 1;
    }
    /// The run's trace up to the catch: seen, chased with the dangerous music, caught once, dead once.
    void ExpectCaught() const {
        ASSERT_FALSE(TracedEvents(game, "enemy_saw_player").empty()) << game.errors();
        bool dangerous = false;
        for (const json& line : After("enemy_saw_player"))
            dangerous = dangerous || (line["event"] == "music_track" && line["track"] == "dangerous");
        EXPECT_TRUE(dangerous);
        EXPECT_EQ(TracedEvents(game, "player_caught").size(), 1u);
        EXPECT_EQ(TracedEvents(game, "player_died").size(), 1u);
    }
    json Quit() const {
        const std::vector<json> quit = TracedEvents(game, "app_quit");
        return quit.empty() ? json::object() : quit.back();
    }
};

} // namespace

TEST(EnemyCatchScenario, TheCaughtPlayerRestartsAtTheLastSaveWithTheStrangerAtItsFirstPatrolPoint) {
    EnemyCatchRun run;
    ASSERT_FALSE(run.room.patrolPoint0.is_null()) << "Room_2 has no stranger with patrol points";
    ASSERT_EQ(run.Run(SCRIPT), 0) << run.game.errors();
    run.ExpectCaught();
    // The restart button can be clicked only while the death screen shows.
    EXPECT_TRUE(run.ClickedOnce("RestartButton"));

    std::optional<json> patrolAfterRestart;
    for (const json& line : run.After("player_caught"))
        if (line["event"] == "enemy_strategy" && line["strategy"] == "patrol" && !patrolAfterRestart)
            patrolAfterRestart = line;
    ASSERT_TRUE(patrolAfterRestart) << "the stranger was not set up again after the restart";
    EXPECT_LT(Flat((*patrolAfterRestart)["position"], run.room.patrolPoint0), 0.3) << *patrolAfterRestart;

    const json quit = run.Quit();
    EXPECT_EQ(quit.value("scene", ""), "Room_2");
    ASSERT_TRUE(quit.contains("player") && quit["player"].is_array()) << quit;
    EXPECT_LT(Flat(quit["player"], run.saved), 0.3) << quit;
}

TEST(EnemyCatchScenario, MainMenuFromTheDeathScreenAfterACatchReachesTheMenu) {
    // The same run, with the death screen's other button.
    EnemyCatchRun run;
    std::string script = GameProcess::ReadText(SCRIPT);
    const std::string restart = "\"RestartButton\"";
    ASSERT_NE(script.find(restart), std::string::npos);
    script.replace(script.find(restart), restart.size(), "\"DeathMainMenuButton\"");
    const std::filesystem::path toMenu = run.game.folder() / "enemy_catch_to_menu.jsonl";
    std::ofstream(toMenu) << script;

    ASSERT_EQ(run.Run(toMenu.string()), 0) << run.game.errors();
    run.ExpectCaught();
    EXPECT_TRUE(run.ClickedOnce("DeathMainMenuButton"));
    bool menuShown = false;
    for (const json& line : run.After("player_caught")) {
        menuShown = menuShown || (line["event"] == "scene_loaded" && line["scene"] == "Menu");
        EXPECT_NE(line["event"], "enemy_strategy") << "the level was loaded again: " << line;
    }
    EXPECT_TRUE(menuShown);
    EXPECT_EQ(run.Quit().value("scene", ""), "Menu");
}
