/*
 * Checks which file a localized asset path leads to and how the variant's name is built. The
 * fixture writes a few files into a temporary folder and makes it the AssetDatabase root, so the
 * answers of Of can depend on what exists there. NameFor is tested without the fixture, on strings
 * alone.
 */
#include "data/LocaleVariant.h"
#include "data/AssetDatabase.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

namespace Engine {
namespace {

/// An asset folder with greeting.json and its Russian variant, and a clip without one.
class LocaleVariants : public ::testing::Test {
protected:
    TestWorld world;
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qr-locale-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so the pattern must be a writable string, and it
        // names the real folder only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        AssetDatabase::SetRoot(_folder);
        for (const char* file : {"dialogues/greeting.json", "dialogues/greeting.ru.json", "audio/door.ogg"}) {
            std::filesystem::create_directories((_folder / file).parent_path());
            std::ofstream(_folder / file) << "x";
        }
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

private:
    std::filesystem::path _folder;
};

TEST_F(LocaleVariants, TheVariantIsTakenOnlyWhereItExists) {
    struct Case {
        const char* path;
        const char* locale;
        const char* chosen;
    };
    // Only the first row changes: greeting.ru.json exists. There is no "en" file, an empty locale
    // asks for no variant, and a path with a "#3" record suffix comes back whole.
    const Case cases[] = {
        {"dialogues/greeting.json", "ru", "dialogues/greeting.ru.json"},
        {"dialogues/greeting.json", "en", "dialogues/greeting.json"},
        {"dialogues/greeting.json", "", "dialogues/greeting.json"},
        {"audio/door.ogg", "ru", "audio/door.ogg"},
        {"data/items.json#3", "ru", "data/items.json#3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " in '" + c.locale + "'");
        EXPECT_EQ(LocaleVariant::Of(c.path, c.locale), c.chosen);
    }
}

TEST(LocaleVariantNames, TheLocaleGoesBeforeTheLastExtensionOfTheFileName) {
    EXPECT_EQ(LocaleVariant::NameFor("audio/voice/door_locked.ogg", "ru"), "audio/voice/door_locked.ru.ogg");
    EXPECT_EQ(LocaleVariant::NameFor("dialogues/v1.2/greeting.json", "ru"), "dialogues/v1.2/greeting.ru.json");
    EXPECT_EQ(LocaleVariant::NameFor("dialogues.d/greeting", "ru"), "") << "the dot is the folder's";
    // A leading dot begins a hidden name, not an extension, so there is no place for the locale.
    EXPECT_EQ(LocaleVariant::NameFor("audio/.hidden", "ru"), "");
    EXPECT_EQ(LocaleVariant::NameFor("data/items.json#3", "ru"), "");
}

} // namespace
} // namespace Engine
