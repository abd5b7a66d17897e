#include "scenario/GameProcess.h"
#include "scenario/TracedEvents.h"
#include "support/SavedGames.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

using nlohmann::json;

// A saved game in Room_2, continued in each language: the script talks to the survivor, picks "open the door" with
// the arrow key and the use key, the answer's event opens the closet, and the save at the end of the conversation
// holds it as finished.
TEST(SurvivorConversationScenario, TheChosenAnswerOpensTheDoorAndTheRecordKeepsTheConversation) {
    for (int localeIndex : {0, 1}) {
        SCOPED_TRACE(localeIndex);
        GameProcess game;
        const json record = {{"GameProgress", {{"CurrentScene", "Room_2"}, {"Complexity", UnnoticingComplexity()}}},
                             {"SettingsProgress", {{"LocaleIndex", localeIndex}}}};
        std::ofstream(game.folder() / "prefs.json") << json{{"Progress", record.dump()}}.dump();
        const std::string script = std::string(QR_ASSETS_DIR) + "/automation/survivor.jsonl";
        ASSERT_EQ(
            game.Run({"--headless", "--data-dir", game.folder().string(), "--input", script, "--trace", "trace.jsonl"}),
            0)
            << game.errors();

        const std::vector<json> answers = TracedEvents(game, "dialogue_answers_shown");
        ASSERT_EQ(answers.size(), 1u) << game.errors();
        EXPECT_EQ(answers[0]["count"], 2);
        const std::vector<json> raised = TracedEvents(game, "bus_event");
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0]["name"], "I'll open the door.") << "the base language's event in every language";
        const std::vector<json> doors = TracedEvents(game, "door_swing_ended");
        ASSERT_EQ(doors.size(), 1u);
        EXPECT_EQ(doors[0]["door"], "SurvivorDoor");
        EXPECT_EQ(doors[0]["open"], true);
        ASSERT_EQ(TracedEvents(game, "dialogue_completed").size(), 1u);

        const json prefs = json::parse(GameProcess::ReadText(game.folder() / "prefs.json"));
        const json stored = json::parse(prefs["Progress"].get<std::string>());
        EXPECT_EQ(stored["GameProgress"]["CompletedDialogues"], json::array({200}));
        EXPECT_EQ(game.errors().find("[error]"), std::string::npos) << game.errors();
    }
}
