/*
 * Tests looking up translated texts by table, key and locale, and the selected locale that applies
 * when none is given. Lookups fall back to a placeholder text, and the tests check both that text
 * and what was logged. Bad table files are read one by one, and the game's own table is checked
 * for gaps between languages. The selected locale, the change event and the table cache are shared
 * state, so tests clear the cache, remove their listener or restore the environment where they
 * touch them.
 */
#include "LocalizationTestScene.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using Engine::Locale;
using Engine::LocalizationDatabase;
using Engine::LocalizationSettings;

class LocalizationDatabaseTest : public LocalizationTestScene {};

TEST_F(LocalizationDatabaseTest, EntriesFollowTheSelectedLocale) {
    EXPECT_EQ(LocalizationDatabase::GetLocalizedString("Menu", "Play"), "Play");
    EXPECT_EQ(LocalizationDatabase::GetLocalizedString("Menu", "Door/Locked"), "The door is locked");
    Select("ru");
    EXPECT_EQ(LocalizationDatabase::GetLocalizedString("Menu", "Play"), "Играть");
    // A locale passed in wins over the selected one, which is Russian at this point.
    EXPECT_EQ(LocalizationDatabase::GetLocalizedString("Menu", "Door/Locked", Locale{"en"}), "The door is locked");
}

TEST_F(LocalizationDatabaseTest, MissingEntryShowsAPlaceholderLoggedOnce) {
    LogCapture capture;
    // The lookup repeats over five frames, as a label on screen would do. The placeholder must
    // come back each time, but the log gets a single line.
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(LocalizationDatabase::GetLocalizedString("Menu", "Options"),
                  "No translation found for 'Options' in Menu");
        world.Tick(1.0 / 60);
    }
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_TRUE(capture.HasError("Menu.json has no entry 'Options' for the locale 'en'"));

    // The same key in another language is another gap in the table.
    Select("ru");
    LocalizationDatabase::GetLocalizedString("Menu", "Options");
    // What is remembered as logged includes the locale, so the same key counts again after the
    // switch to Russian.
    EXPECT_EQ(capture.ErrorCount(), 2);
}

TEST_F(LocalizationDatabaseTest, BadFilesAreLoggedWithFileAndPlace) {
    struct Case {
        const char* table;
        std::vector<const char*> errors;          // every one must appear in one logged error
        std::optional<std::string> survivingPlay; // what "Play" reads as in English afterwards
    };
    // WrongKinds appears twice because it has two faults, each with its own place in the file. Its
    // English "Play" survives them, so one bad entry does not cost the whole table. A file that
    // cannot be read as a table gives only the placeholder.
    const std::vector<Case> cases = {
        {"Broken", {"Broken.json", "line 4"}, std::nullopt},
        {"WrongKinds", {"WrongKinds.json at /en/Quit: expected a text, found 5"}, "Play"},
        {"WrongKinds", {"WrongKinds.json at /ru: expected an object"}, "Play"},
        {"NotAnObject", {"NotAnObject.json at /: expected an object of locales"}, std::nullopt},
        {"Absent", {"Absent.json cannot be opened"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Without this the second WrongKinds case would be answered from the cache, and its fresh
        // log capture would see no error.
        LocalizationDatabase::ClearCache();
        LogCapture capture;
        const std::string play = LocalizationDatabase::GetLocalizedString(c.table, "Play");
        LocalizationDatabase::GetLocalizedString(c.table, "Play");
        for (const char* error : c.errors)
            EXPECT_TRUE(capture.HasError(error)) << error;
        EXPECT_EQ(play, c.survivingPlay.value_or("No translation found for 'Play' in " + std::string(c.table)));
        EXPECT_EQ(LocalizationDatabase::HasTable(c.table), c.survivingPlay.has_value());
    }
}

TEST_F(LocalizationDatabaseTest, TheGamesTablesHaveEveryKeyInEveryLocale) {
    // Turns from the test tables to the game's real ones.
    LocalizationDatabase::SetTablesFolder(std::string(QR_ASSETS_DIR) + "/localization");
    // The file is also parsed here directly, because the database offers lookups by key and the
    // test needs the list of keys.
    std::ifstream file(std::string(QR_ASSETS_DIR) + "/localization/UI.json");
    const nlohmann::json table = nlohmann::json::parse(file);
    LogCapture capture;
    for (const Locale& locale : LocalizationSettings::AvailableLocales()) {
        ASSERT_TRUE(table.contains(locale.Identifier)) << locale.Identifier;
        // For each locale the keys of every locale are tried, not just its own. A key that exists
        // only in Russian is therefore reported as missing from English.
        for (const Locale& other : LocalizationSettings::AvailableLocales())
            for (const auto& [key, text] : table[other.Identifier].items()) {
                std::string found;
                EXPECT_TRUE(LocalizationDatabase::TryGetLocalizedString("UI", key, locale, found))
                    << key << " has no " << locale.Identifier << " text";
            }
    }
    EXPECT_EQ(LocalizationDatabase::GetLocalizedString("UI", "NewGame", Locale{"ru"}), "Новая игра");
    EXPECT_EQ(capture.ErrorCount(), 0);
}

TEST_F(LocalizationDatabaseTest, SelectionChangesAreAnnouncedOnce) {
    std::vector<std::string> announced;
    // The event is shared beyond this test and the listener writes to a local vector, so the token
    // is kept to take the listener off again before the vector is gone.
    const auto token =
        LocalizationSettings::SelectedLocaleChanged.Add([&](const Locale& l) { announced.push_back(l.Identifier); });
    LogCapture capture;
    Select("ru");
    Select("ru");
    // An unavailable locale warns and leaves Russian selected. The later switch to English is
    // therefore a real change and is announced.
    LocalizationSettings::SetSelectedLocale(Locale{"de"});
    Select("en");
    LocalizationSettings::SelectedLocaleChanged.Remove(token);
    // Four selections give two announcements: the repeated "ru" and the refused "de" add none.
    EXPECT_EQ(announced, (std::vector<std::string>{"ru", "en"}));
    EXPECT_TRUE(capture.HasWarning("'de' is not available"));
}

TEST_F(LocalizationDatabaseTest, SystemLanguageIsSelectedWhenAvailable) {
    struct Case {
        const char* lang;
        bool selected;
        const char* expected;
    };
    // On POSIX systems LC_ALL and LC_MESSAGES take precedence over LANG. They are unset so that
    // the LANG value of each case is the one that counts.
    const char* savedNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
    for (const char* name : savedNames) {
        const char* value = std::getenv(name);
        // The text is copied because later changes to the environment may invalidate the pointer
        // from getenv. An empty optional records that the variable was not set at all, which
        // differs from being set to an empty text.
        saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        unsetenv(name);
    }
    // The region and encoding do not matter: "ru_RU.UTF-8" selects "ru" and "en_GB" selects "en".
    // For "de_DE.UTF-8" and "C" the call returns false and English stays.
    for (const Case& c : {Case{"ru_RU.UTF-8", true, "ru"}, Case{"de_DE.UTF-8", false, "en"}, Case{"C", false, "en"},
                          Case{"en_GB", true, "en"}}) {
        SCOPED_TRACE(c.lang);
        // Puts the selection back first, or the Russian of the first case would still be selected
        // when the German one fails.
        Select("en");
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(LocalizationSettings::SelectSystemLocale(), c.selected);
        EXPECT_EQ(LocalizationSettings::SelectedLocale()->Identifier, c.expected);
    }
    // The environment belongs to the whole test process. The checks above are EXPECTs, which do
    // not leave the test, so this part is reached after a failed case too.
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (saved[i])
            setenv(savedNames[i], saved[i]->c_str(), 1);
        else
            unsetenv(savedNames[i]);
    }
}
