#include "scenario/AssetCopy.h"
#include "scenario/GameProcess.h"
#include "scenario/TraceWaiter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

// Damaged files, one at a time, in a copy of the assets: every one ends in a clear message and either a game that
// goes on or a clean exit.

namespace {

using nlohmann::json;
using Damage = AssetCopy::Damage;

const char* const NEW_GAME = R"({"frame": 300, "type": "click", "name": "NewGameButton"})";
const char* const CONTINUE = R"({"frame": 300, "type": "click", "name": "ContinueButton"})";

/// A record saved in the second level, as the game writes it.
const char* const SAVED_IN_ROOM_2 =
    R"({"GameProgress":{"CurrentScene":"Room_2","PositionOnLevels":[],"SavedItems":[],"SavedNotes":[],)"
    R"("Quests":[],"CompletedDialogues":[]},"SettingsProgress":{"Music":-12,"Sounds":-6}})";

/// One run of the real game, headless, on its own copy of the assets and its own data folder.
class DamagedGame {
public:
    GameProcess game;
    AssetCopy assets;
    TraceWaiter trace{game, game.folder() / "trace.jsonl"};

    /// The preference store as the game left it (or as a test wrote it).
    std::filesystem::path PrefsFile() const { return game.folder() / "prefs.json"; }

    void Break(const char* file, Damage damage) const {
        if (file)
            assets.Break(file, damage);
    }
    void StoreProgress(const std::string& record) const {
        std::ofstream(PrefsFile()) << json{{"Progress", record}}.dump();
    }
    json Prefs() const {
        const std::string text = GameProcess::ReadText(PrefsFile());
        return text.empty() ? json::object() : json::parse(text);
    }

    bool Start(const std::string& scriptLine) {
        const std::filesystem::path script = game.folder() / "script.jsonl";
        // A run that never shows what a test waits for still ends, long after it should have.
        std::ofstream(script) << scriptLine << '\n' << R"({"frame": 6000, "type": "quit"})" << '\n';
        return game.Start({"--headless", "--assets", assets.root().string(), "--data-dir", game.folder().string(),
                           "--input", script.string(), "--trace", "trace.jsonl"});
    }
    /// Ends the run as a player closing the game does; its exit code.
    int Quit() {
        game.Signal(SIGINT);
        return game.Wait();
    }
    std::optional<json> LastEvent(const std::string& event) const {
        std::optional<json> found;
        for (const json& line : trace.Lines())
            if (line["event"] == event)
                found = line;
        return found;
    }
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : GameProcess::SplitLines(game.errors()))
            if (line.starts_with("quietrooms: "))
                lines.push_back(line);
        return lines;
    }
};

} // namespace

// A save that names the start-up scene once made Continue start the game a second time, over freed services.
TEST(Failures, ContinuingASaveThatNamesTheStartUpSceneReturnsToTheMenu) {
    DamagedGame run;
    const std::string record = R"({"GameProgress":{"CurrentScene":"Initialization"}})";
    run.StoreProgress(record);
    ASSERT_TRUE(run.Start(CONTINUE));
    ASSERT_TRUE(run.trace.WaitFor(TraceWaiter::Event({{"event", "menu_notice"}}))) << run.game.errors();
    EXPECT_EQ(run.Quit(), 0) << run.game.errors();

    const std::optional<json> failed = run.LastEvent("level_load_failed");
    ASSERT_TRUE(failed);
    EXPECT_EQ((*failed)["level"], "Initialization");
    EXPECT_EQ((*failed)["reason"], "LevelLoad_NotALevel");
    int bootstraps = 0;
    for (const json& line : run.trace.Lines())
        bootstraps += line["event"] == "state_entered" && line["state"] == "BootstrapState";
    EXPECT_EQ(bootstraps, 1);
    EXPECT_EQ(run.LastEvent("app_quit").value_or(json())["scene"], "Menu");
    EXPECT_EQ(run.Prefs()["Progress"], record);
}

// A level that cannot be loaded: back at the main menu, one line naming it, and the stored record as it was, also
// after a new game (which resets the record while its first level loads).
TEST(Failures, ALevelThatCannotBeLoadedLeadsBackToTheMenuWithOneLine) {
    struct Case {
        const char* name;
        const char* file;
        Damage damage;
        const char* storedRecord;
        const char* click;
        const char* level;
        const char* reason;
    };
    const Case cases[] = {
        {"broken scene", "scenes/Room_1.json", Damage::Garbage, nullptr, NEW_GAME, "Room_1", "LevelLoad_Broken"},
        {"missing scene", "scenes/Room_1.json", Damage::Missing, nullptr, NEW_GAME, "Room_1", "LevelLoad_Broken"},
        {"a record the level needs", "data/doors.json", Damage::Truncated, nullptr, NEW_GAME, "Room_1",
         "LevelLoad_Broken"},
        {"new game over a save", "scenes/Room_1.json", Damage::Truncated, SAVED_IN_ROOM_2, NEW_GAME, "Room_1",
         "LevelLoad_Broken"},
        {"continued level", "scenes/Room_2.json", Damage::Garbage, SAVED_IN_ROOM_2, CONTINUE, "Room_2",
         "LevelLoad_Broken"},
        {"level not in the build", nullptr, Damage::Missing, R"({"GameProgress":{"CurrentScene":"Attic"}})", CONTINUE,
         "Attic", "LevelLoad_NotInBuild"},
        {"the way back without its empty scene", "scenes/Unload.json", Damage::Garbage,
         R"({"GameProgress":{"CurrentScene":"Attic"}})", CONTINUE, "Attic", "LevelLoad_NotInBuild"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        DamagedGame run;
        run.Break(test.file, test.damage);
        if (test.storedRecord)
            run.StoreProgress(test.storedRecord);
        ASSERT_TRUE(run.Start(test.click));
        ASSERT_TRUE(run.trace.WaitFor(TraceWaiter::Event({{"event", "menu_notice"}}))) << run.game.errors();
        EXPECT_EQ(run.Quit(), 0) << run.game.errors();

        const std::optional<json> failed = run.LastEvent("level_load_failed");
        ASSERT_TRUE(failed);
        EXPECT_EQ((*failed)["level"], test.level);
        EXPECT_EQ((*failed)["reason"], test.reason);
        const std::string line = run.LastEvent("menu_notice").value()["text"];
        EXPECT_NE(line.find(test.level), std::string::npos) << line;
        EXPECT_EQ(run.LastEvent("app_quit").value_or(json())["scene"], "Menu");
        if (test.storedRecord) {
            EXPECT_EQ(run.Prefs()["Progress"], test.storedRecord);
        } else {
            EXPECT_FALSE(run.Prefs().contains("Progress")) << run.Prefs().dump();
        }
    }
}

// The files the game cannot run without: exit 1 with one line naming the file and what is wrong with it.
TEST(Failures, ARequiredStartUpFileEndsTheGameWithOneLine) {
    const std::pair<const char*, Damage> cases[] = {
        {"scenes/Initialization.json", Damage::Truncated},  {"scenes/Menu.json", Damage::Garbage},
        {"resources/MainMenu.json", Damage::Missing},       {"resources/PlayerFPC.json", Damage::Truncated},
        {"input/PlayerInputActions.json", Damage::Garbage}, {"fonts/DejaVuSans.ttf", Damage::Truncated},
    };
    for (const auto& [file, damage] : cases) {
        SCOPED_TRACE(file);
        DamagedGame run;
        run.Break(file, damage);
        ASSERT_TRUE(run.Start(NEW_GAME));
        EXPECT_EQ(run.game.Wait(), 1) << run.game.errors();
        const std::vector<std::string> lines = run.ErrorLines();
        ASSERT_EQ(lines.size(), 1u) << run.game.errors();
        const std::string prefix = "quietrooms: " + run.assets.FullPath(file).string() + ": ";
        EXPECT_TRUE(lines.front().starts_with(prefix)) << lines.front();
        EXPECT_GT(lines.front().size(), prefix.size()) << "no reason given";
    }
}

// Optional media, string tables and the stored record: a message, and the first level plays.
TEST(Failures, WhatTheGameCanDoWithoutIsOneMessageAndTheLevelPlays) {
    struct Case {
        const char* file;
        Damage damage;
        const char* mentioned;
    };
    const Case cases[] = {
        {"audio/door_open.wav", Damage::Garbage, "audio/door_open.wav"},
        {"audio/footstep_2.wav", Damage::Missing, "audio/footstep_2.wav"},
        {"audio/music_calm.ogg", Damage::Garbage, "audio/music_calm.ogg"},
        {"sprites/items/room_key.png", Damage::Garbage, nullptr}, // a picture is only read when drawn
        {"localization/UI.json", Damage::Garbage, "UI.json"},
        {"localization/Interactive.json", Damage::Truncated, nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        DamagedGame run;
        run.Break(test.file, test.damage);
        ASSERT_TRUE(run.Start(NEW_GAME));
        ASSERT_TRUE(run.trace.WaitFor(TraceWaiter::Event({{"event", "state_entered"}, {"state", "GameLoopState"}})))
            << run.game.errors();
        EXPECT_EQ(run.Quit(), 0) << run.game.errors();
        EXPECT_EQ(run.LastEvent("app_quit").value_or(json())["scene"], "Room_1");
        EXPECT_FALSE(run.LastEvent("level_load_failed"));
        if (test.mentioned) {
            EXPECT_NE(run.game.errors().find(test.mentioned), std::string::npos) << run.game.errors();
        }
    }
}

// The player's record is never dropped: an unreadable one is kept under a name of its own, and a new game starts.
TEST(Failures, AnUnreadableStoredRecordIsKeptAsideAndANewGameStarts) {
    DamagedGame run;
    const std::string broken = R"({"GameProgress": {"CurrentScene": "Room_2", "Positi)";
    run.StoreProgress(broken);
    ASSERT_TRUE(run.Start(NEW_GAME));
    ASSERT_TRUE(run.trace.WaitFor(TraceWaiter::Event({{"event", "state_entered"}, {"state", "GameLoopState"}})))
        << run.game.errors();
    EXPECT_EQ(run.Quit(), 0) << run.game.errors();

    const std::optional<json> unreadable = run.LastEvent("progress_unreadable");
    ASSERT_TRUE(unreadable);
    const json prefs = run.Prefs();
    const std::string keptAs = (*unreadable)["kept_as"];
    ASSERT_TRUE(prefs.contains(keptAs)) << prefs.dump();
    EXPECT_EQ(prefs[keptAs], broken);
    EXPECT_EQ(json::parse(prefs["Progress"].get<std::string>())["GameProgress"]["CurrentScene"], "Room_1");
}
