/*
 * Tests the PlayerPrefs store against real files: round trips, refused text, the backup, damaged
 * files and saves that cannot succeed. PlayerPrefs is static, so its values and chosen folder are
 * shared by the whole process, and the fixture unloads it around each test and gives each test its
 * own temporary folder. Most tests follow one path: Load picks a folder, SetString changes values
 * in memory, Save writes them, and another Load shows what reached the disk. LogCapture objects
 * record the errors and warnings expected on the way.
 */
#include "data/PlayerPrefs.h"
#include "support/TestWorld.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>

namespace Engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    TestWorld world;
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qr-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        // Clears what an earlier user of the static store may have left. The test that saves
        // before choosing a folder depends on this.
        PlayerPrefs::Unload();
    }

    void TearDown() override {
        PlayerPrefs::Unload();
        std::filesystem::remove_all(_folder);
    }

    static std::string ReadRaw(const std::filesystem::path& path) {
        // Binary mode keeps the bytes exact, so damaged content can be compared with what was
        // written.
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    static void WriteRaw(const std::filesystem::path& path, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the next Load.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    static std::set<std::string> Names(const std::filesystem::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Finds damaged files the store has renamed, by the ".unreadable-" marker in their names.
    // Directory order is unspecified, hence the sort.
    static std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& folder) {
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().find(".unreadable-") != std::string::npos)
                kept.push_back(entry.path());
        std::sort(kept.begin(), kept.end());
        return kept;
    }

    // Two saves: the main file holds "second", the backup "first".
    void SaveTwice(const std::filesystem::path& folder) {
        PlayerPrefs::Load(folder);
        PlayerPrefs::SetString("Progress", "first");
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::SetString("Progress", "second");
        // This second save is what creates the backup: the file holding "first" becomes
        // prefs.json.bak, one save behind the main file.
        ASSERT_TRUE(PlayerPrefs::Save());
    }

    std::filesystem::path _folder;
};

TEST_F(PlayerPrefsTest, ValuesRoundTripThroughTheFileInANewFolder) {
    // Neither level of this path exists yet, so the store has to create both.
    const std::filesystem::path folder = _folder / "data" / "quietrooms";
    PlayerPrefs::Load(folder);
    EXPECT_FALSE(PlayerPrefs::HasKey("Progress"));
    PlayerPrefs::SetString("Progress", R"({"GameProgress":{"CurrentScene":"Room_1"}})");
    PlayerPrefs::SetString("Locale", "ru");
    PlayerPrefs::SetString("Empty", "");
    PlayerPrefs::SetString("Gone", "soon");
    PlayerPrefs::DeleteKey("Gone");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::FilePath(), folder / "prefs.json");

    // Emptying the store first proves that the values read after the next Load come from the file
    // and not from memory.
    PlayerPrefs::Unload();
    EXPECT_FALSE(PlayerPrefs::HasKey("Locale"));
    PlayerPrefs::Load(folder);
    EXPECT_EQ(PlayerPrefs::GetString("Progress"), R"({"GameProgress":{"CurrentScene":"Room_1"}})");
    EXPECT_EQ(PlayerPrefs::GetString("Locale"), "ru");
    // A key with an empty value still counts as present, unlike the deleted "Gone", which yields
    // the caller's fallback.
    EXPECT_TRUE(PlayerPrefs::HasKey("Empty"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
    EXPECT_EQ(PlayerPrefs::GetString("Gone", "fallback"), "fallback");

    // Comparing parsed JSON ignores key order and spacing, yet still shows that "Gone" was not
    // written and that Progress stays a string rather than becoming nested JSON.
    const nlohmann::json stored = nlohmann::json::parse(ReadRaw(folder / "prefs.json"));
    EXPECT_EQ(stored,
              nlohmann::json(
                  {{"Progress", R"({"GameProgress":{"CurrentScene":"Room_1"}})"}, {"Locale", "ru"}, {"Empty", ""}}));
}

TEST_F(PlayerPrefsTest, UnicodeControlCharactersAndLargeValuesSurvive) {
    // The "nul" entry needs its explicit length: 6 letters, the null byte and 5 letters make 12.
    // Without it the string would end at "before".
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"Язык", "Русский текст: «кавычки» — тире"},
        {"emoji", "\xF0\x9F\x94\x91 key \xF0\x9F\x9A\xAA door"},
        {"escapes", "\"quoted\" \\back\\slash\\ \n\t\r \x01\x1F end"},
        {"nul", std::string("before\0after", 12)},
        {"large", std::string(8 * 1024 * 1024, 'x') + "ё"},
    };
    PlayerPrefs::Load(_folder);
    for (const auto& [key, value] : entries)
        PlayerPrefs::SetString(key, value);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Load(_folder);
    for (const auto& [key, value] : entries) {
        SCOPED_TRACE(key);
        EXPECT_EQ(PlayerPrefs::GetString(key), value);
    }
}

TEST_F(PlayerPrefsTest, TextThatIsNotUtf8IsRefusedAndTheStoreStillSaves) {
    LogCapture capture;
    PlayerPrefs::Load(_folder);
    PlayerPrefs::SetString("Good", "fine");
    // Each is malformed in its own way: a byte UTF-8 never uses, an overlong form, an encoded
    // surrogate, and a three-byte character cut after two bytes.
    for (const std::string& bad :
         {std::string("\xFF"), std::string("\xC0\xAF"), std::string("\xED\xA0\x80"), std::string("cut \xE2\x82")}) {
        PlayerPrefs::SetString("Bad", bad);
        PlayerPrefs::SetString(bad, "value");
    }
    // Four strings, each refused once as a value and once as a key, make 8 errors.
    EXPECT_EQ(capture.ErrorCount(), 8);
    EXPECT_FALSE(PlayerPrefs::HasKey("Bad"));
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, SaveKeepsThePreviousFileAsBackupAndNoTemporaryFile) {
    SaveTwice(_folder);
    // The exact set of names is compared, so a temporary file left by either save would fail here.
    EXPECT_EQ(Names(_folder), (std::set<std::string>{"prefs.json", "prefs.json.bak"}));
    EXPECT_EQ(nlohmann::json::parse(ReadRaw(_folder / "prefs.json.bak"))["Progress"], "first");
    EXPECT_EQ(nlohmann::json::parse(ReadRaw(_folder / "prefs.json"))["Progress"], "second");
}

TEST_F(PlayerPrefsTest, UnreadableMainFileIsKeptAsideAndTheBackupIsRead) {
    // These range from an empty or truncated file to valid JSON of the wrong shape: an array
    // instead of an object, and a number where a string is required.
    const std::vector<std::string> unreadable = {
        "",
        "{not json",
        R"({"Progress": "cut off)",
        "[1, 2, 3]",
        R"({"Progress": 5})",
        "{\"Progress\": \"\xFF\xFE\"}",
        std::string("\0\0\0\0", 4),
    };
    for (std::size_t i = 0; i < unreadable.size(); ++i) {
        SCOPED_TRACE(i);
        // A folder per case keeps the count of set-aside files below at exactly one.
        const std::filesystem::path folder = _folder / std::to_string(i);
        SaveTwice(folder);
        WriteRaw(folder / "prefs.json", unreadable[i]);

        LogCapture capture;
        PlayerPrefs::Load(folder);
        // "second" was only in the overwritten main file, so the backup's older value is the best
        // that can be recovered.
        EXPECT_EQ(PlayerPrefs::GetString("Progress"), "first");
        EXPECT_TRUE(capture.HasError((folder / "prefs.json").string()));

        PlayerPrefs::SetString("Progress", "third");
        ASSERT_TRUE(PlayerPrefs::Save());
        // Recovery must not destroy evidence: after a new save the damaged file still exists under
        // another name, byte for byte, and a warning tells where.
        const std::vector<std::filesystem::path> kept = KeptAside(folder);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadRaw(kept[0]), unreadable[i]);
        EXPECT_TRUE(capture.HasWarning(kept[0].string()));
        PlayerPrefs::Load(folder);
        EXPECT_EQ(PlayerPrefs::GetString("Progress"), "third");
    }
}

TEST_F(PlayerPrefsTest, MainFileMissingFallsBackToTheBackup) {
    SaveTwice(_folder);
    std::filesystem::remove(_folder / "prefs.json");
    LogCapture capture;
    PlayerPrefs::Load(_folder);
    EXPECT_EQ(PlayerPrefs::GetString("Progress"), "first");
    // A missing main file is not an error as long as the backup can be read, whereas an unreadable
    // one is logged.
    EXPECT_EQ(capture.ErrorCount(), 0);
}

TEST_F(PlayerPrefsTest, BothFilesUnreadableGiveAnEmptyStoreAndBothAreKept) {
    SaveTwice(_folder);
    WriteRaw(_folder / "prefs.json", "garbage main");
    WriteRaw(_folder / "prefs.json.bak", "garbage backup");

    LogCapture capture;
    PlayerPrefs::Load(_folder);
    EXPECT_FALSE(PlayerPrefs::HasKey("Progress"));
    EXPECT_TRUE(capture.HasError((_folder / "prefs.json").string()));
    EXPECT_TRUE(capture.HasError((_folder / "prefs.json.bak").string()));

    PlayerPrefs::SetString("Progress", "fresh");
    ASSERT_TRUE(PlayerPrefs::Save());
    // The second save turns the file written by the first into the backup. Had the damaged backup
    // still been in its place, its bytes would be lost here.
    ASSERT_TRUE(PlayerPrefs::Save());
    std::set<std::string> contents;
    for (const auto& path : KeptAside(_folder))
        contents.insert(ReadRaw(path));
    EXPECT_EQ(contents, (std::set<std::string>{"garbage main", "garbage backup"}));
}

TEST_F(PlayerPrefsTest, FilesGoingBadTwiceInTheSameSecondAreBothKept) {
    PlayerPrefs::Load(_folder);
    ASSERT_TRUE(PlayerPrefs::Save());
    for (const std::string bad : {"first damage", "second damage"}) {
        // With the backup gone, the damaged main file is the only one Load can find. On a first
        // pass without a backup, remove simply returns false.
        std::filesystem::remove(_folder / "prefs.json.bak");
        WriteRaw(_folder / "prefs.json", bad);
        PlayerPrefs::Load(_folder);
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    std::set<std::string> contents;
    for (const auto& path : KeptAside(_folder))
        contents.insert(ReadRaw(path));
    // If both set-aside files got the same name, the later would replace the earlier and only one
    // content would remain.
    EXPECT_EQ(contents, (std::set<std::string>{"first damage", "second damage"}));
}

TEST_F(PlayerPrefsTest, SaveThatCannotWriteReturnsFalseAndKeepsTheValues) {
    // A plain file in the middle of the path makes creating the folder fail for every user, even
    // one whom permissions would not stop.
    WriteRaw(_folder / "not-a-folder", "x");
    const std::filesystem::path folder = _folder / "not-a-folder" / "quietrooms";
    LogCapture capture;
    PlayerPrefs::Load(folder);
    PlayerPrefs::SetString("Progress", "unsaved");
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(capture.HasError((folder / "prefs.json").string()));
    // A failed save leaves the value in memory.
    EXPECT_EQ(PlayerPrefs::GetString("Progress"), "unsaved");
}

TEST_F(PlayerPrefsTest, SaveBeforeAFolderIsChosenIsRefused) {
    LogCapture capture;
    PlayerPrefs::SetString("Progress", "nowhere");
    EXPECT_FALSE(PlayerPrefs::Save());
    // The error names the call that has to come first.
    EXPECT_TRUE(capture.HasError("PlayerPrefs::Load"));
}

} // namespace
} // namespace Engine
