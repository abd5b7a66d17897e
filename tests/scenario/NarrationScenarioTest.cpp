#include "scenario/GameProcess.h"
#include "scenario/TracedEvents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

using nlohmann::json;

// A new game walks to Room_1's locked door and tries it without the key, in each language: the door says why it
// stays shut, with the voice of that language (the Russian clip is the longer one).
TEST(NarrationScenario, TheLockedDoorSaysWhyInTheChosenLanguage) {
    struct Case {
        int localeIndex;
        double clipLength;
    };
    for (const Case& c : {Case{0, 1.5}, Case{1, 2.0}}) {
        SCOPED_TRACE(c.localeIndex);
        GameProcess game;
        const json record = {{"SettingsProgress", {{"LocaleIndex", c.localeIndex}}}};
        std::ofstream(game.folder() / "prefs.json") << json{{"Progress", record.dump()}}.dump();
        const std::string script = std::string(QR_ASSETS_DIR) + "/automation/locked_door.jsonl";
        ASSERT_EQ(
            game.Run({"--headless", "--data-dir", game.folder().string(), "--input", script, "--trace", "trace.jsonl"}),
            0)
            << game.errors();

        const std::vector<json> shown = TracedEvents(game, "message_shown");
        ASSERT_EQ(shown.size(), 1u) << game.errors();
        EXPECT_EQ(shown[0]["key"], "Door_Locked");
        EXPECT_NEAR(shown[0]["length"].get<double>(), c.clipLength, 0.01);
        EXPECT_EQ(game.errors().find("[error]"), std::string::npos) << game.errors();
    }
}
