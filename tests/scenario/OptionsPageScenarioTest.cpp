#include "scenario/GameProcess.h"
#include "scenario/PictureFiles.h"
#include "scenario/TracedEvents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

using nlohmann::json;

// The scripted visit to the options page: opened from the menu's settings, walked with a gamepad alone to the
// largest subtitles, left with the east button, opened again in Russian. It leaves a picture of the page in both
// languages, and the choice is stored with the options, beside what an earlier build stored there.
TEST(OptionsPageScenario, AGamepadChangesAnOptionAndThePageIsPicturedInBothLanguages) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GameProcess game;
    std::ofstream(game.folder() / "prefs.json") << json{{"Options", R"({"FromANewerBuild":true})"}}.dump();

    const std::string script = std::string(QR_ASSETS_DIR) + "/automation/options_page.jsonl";
    ASSERT_EQ(game.Run({"--data-dir", game.folder().string(), "--input", script, "--trace", "trace.jsonl"}), 0)
        << game.errors();

    for (const char* picture : {"options-en.png", "options-ru.png"})
        EXPECT_TRUE(IsPng(game.folder() / picture)) << picture;
    std::vector<bool> opened;
    for (const json& line : TracedEvents(game, "options_page"))
        opened.push_back(line["open"]);
    EXPECT_EQ(opened, (std::vector<bool>{true, false, true}));
    const std::vector<json> changes = TracedEvents(game, "option_changed");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0]["option"], "SubtitleSize");

    const json prefs = json::parse(GameProcess::ReadText(game.folder() / "prefs.json"));
    EXPECT_EQ(json::parse(prefs.at("Options").get<std::string>()),
              (json{{"FromANewerBuild", true}, {"SubtitleSize", 2}}));
}
