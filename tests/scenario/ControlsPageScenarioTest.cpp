#include "scenario/GameProcess.h"
#include "scenario/PictureFiles.h"
#include "scenario/TracedEvents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

// The menu's settings, their options page and its controls page in a 1280×720 window: one Escape leaves only the
// controls page, the next the options, and the page is pictured in English and, after the language switch, in
// Russian.
TEST(ControlsPageScenario, OneEscapeLeavesOnlyTheControlsPageAndBothLanguagesArePictured) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GameProcess game;
    const std::string script = std::string(QR_ASSETS_DIR) + "/automation/controls_page.jsonl";
    ASSERT_EQ(game.Run({"--data-dir", game.folder().string(), "--input", script, "--trace", "trace.jsonl", "--width",
                        "1280", "--height", "720"}),
              0)
        << game.errors();

    const auto opened = TracedEvents(game, "controls_page_opened");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0]["language"], "en");
    EXPECT_EQ(opened[1]["language"], "ru");
    const auto closed = TracedEvents(game, "controls_page_closed");
    ASSERT_EQ(closed.size(), 1u);
    double optionsClosed = -1.0;
    for (const auto& line : TracedEvents(game, "options_page"))
        if (line["open"] == false && optionsClosed < 0.0)
            optionsClosed = line["time"].get<double>();
    EXPECT_GT(optionsClosed, closed[0]["time"].get<double>() + 0.5)
        << "the options page stayed until the second Escape";
    for (const char* picture : {"controls-en.png", "controls-back-en.png", "controls-ru.png"})
        EXPECT_TRUE(IsPng(game.folder() / picture)) << picture;
}
