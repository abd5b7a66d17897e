#include "scenario/GameProcess.h"
#include "scenario/TracedEvents.h"
#include "support/SavedGames.h"

#include "render/Bitmap.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

/// One scripted run of the game in a window drawn off screen, in one language, and the pictures it must leave.
struct ScriptedRun {
    const char* script;
    json gameProgress;
    std::vector<std::string> pictures;
};

std::vector<ScriptedRun> Runs() {
    json journal = {
        {"CurrentScene", "Room_2"},
        {"Notes", json::array({{{"Id", 1}, {"Status", 1}}, {{"Id", 2}, {"Status", 1}}, {{"Id", 4}, {"Status", 1}}})},
        {"Quests", json::array({{{"Id", 2}, {"Status", 0}}, {{"Id", 1}, {"Status", 1}}})},
        {"SavedItems", json::array({{{"Id", 1}, {"ItemStatus", 1}}})},
        {"Complexity", UnnoticingComplexity()}};
    return {
        {"survivor.jsonl",
         {{"CurrentScene", "Room_2"}, {"Complexity", UnnoticingComplexity()}},
         {"survivor-subtitles.png", "survivor-answers.png", "survivor-door-open.png"}},
        {"journal.jsonl", journal, {"journal-inventory-bar.png", "journal-notes.png", "journal-quests.png"}},
        // A new game: the first level from its start, where the code lock is.
        {"code_lock.jsonl", {{"CurrentScene", "Room_1"}}, {"code-lock.png"}},
    };
}

/// Whether a picture shows something: a good share of its pixels far from its average brightness.
bool ShowsSomething(const Engine::Bitmap& picture) {
    const std::vector<std::uint8_t>& pixels = picture.pixels();
    const std::size_t count = pixels.size() / 4;
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i)
        sum += pixels[i * 4] + pixels[i * 4 + 1] + pixels[i * 4 + 2];
    const double mean = sum / static_cast<double>(count);
    std::size_t apart = 0;
    for (std::size_t i = 0; i < count; ++i)
        apart += std::abs(pixels[i * 4] + pixels[i * 4 + 1] + pixels[i * 4 + 2] - mean) > 60.0 ? 1 : 0;
    return apart > count / 100;
}

} // namespace

// The story's scripted runs, each in English and in Russian (the language chosen in the stored settings), played in
// a window drawn off screen: every picture the script takes is written and shows something, and the two languages'
// pictures differ.
TEST(StoryScreenshotsScenario, EachScriptLeavesItsPicturesInBothLanguages) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
    // Two software-drawn windows at a time, each with a few drawing threads, so that a busy machine keeps up.
    ::setenv("LP_NUM_THREADS", "2", 0);
    const char* keep = std::getenv("QR_KEEP_PICTURES");
    for (const ScriptedRun& run : Runs()) {
        std::vector<std::unique_ptr<GameProcess>> games;
        for (int localeIndex : {0, 1}) {
            auto game = std::make_unique<GameProcess>();
            const json record = {{"GameProgress", run.gameProgress},
                                 {"SettingsProgress", {{"LocaleIndex", localeIndex}}}};
            std::ofstream(game->folder() / "prefs.json") << json{{"Progress", record.dump()}}.dump();
            const std::string script = std::string(QR_ASSETS_DIR) + "/automation/" + run.script;
            ASSERT_TRUE(
                game->Start({"--data-dir", game->folder().string(), "--input", script, "--trace", "trace.jsonl"}))
                << run.script;
            games.push_back(std::move(game));
        }
        GameProcess& english = *games[0];
        GameProcess& russian = *games[1];
        for (GameProcess* game : {&english, &russian}) {
            SCOPED_TRACE(std::string(run.script) + (game == &english ? " in English" : " in Russian"));
            ASSERT_EQ(game->Wait(), 0) << game->errors();
            EXPECT_TRUE(TracedEvents(*game, "player_died").empty());
            EXPECT_EQ(game->errors().find("[error]"), std::string::npos) << game->errors();
        }
        for (const std::string& name : run.pictures) {
            SCOPED_TRACE(std::string(run.script) + ": " + name);
            std::string error;
            const auto inEnglish = Engine::Bitmap::Load(english.folder() / name, error);
            ASSERT_TRUE(inEnglish) << error;
            const auto inRussian = Engine::Bitmap::Load(russian.folder() / name, error);
            ASSERT_TRUE(inRussian) << error;
            EXPECT_TRUE(ShowsSomething(*inEnglish));
            EXPECT_TRUE(ShowsSomething(*inRussian));
            // The open closet has no words on it.
            if (name != "survivor-door-open.png") {
                EXPECT_NE(inEnglish->pixels(), inRussian->pixels()) << "the words differ with the language";
            }
            if (keep) {
                std::filesystem::create_directories(keep);
                std::filesystem::copy_file(english.folder() / name, std::filesystem::path(keep) / ("en-" + name),
                                           std::filesystem::copy_options::overwrite_existing);
                std::filesystem::copy_file(russian.folder() / name, std::filesystem::path(keep) / ("ru-" + name),
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
    }
}
