/*
 * Checks how Settings::Options reads and writes its values, which sit together as one JSON text
 * under a single preference key. Each test puts a text under Options::KEY, goes through the typed
 * getters or setters, and then compares the returned values, the logged warnings or the preference
 * file on disk. The texts run from empty and odd ones to one cut off in the middle, which pins
 * down the defaults, the ranges and the keeping of unknown keys.
 */
#include "Settings/Options.h"
#include "data/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

using Settings::Options;

namespace {

/// A world whose preference store lives in a folder of its own, read back from the file as the next run would.
class StoredOptions : public ::testing::Test {
protected:
    // The clock's tick count in the name gives each test its own folder. It has to be declared
    // before world, because members are built in order and the lambda below reads it.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("qr-options-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    LogCapture log;
    TestWorld world{[this] {
        Engine::ModuleOptions options;
        options.navigation = false;
        options.dataFolder = folder;
        return options;
    }()};

    ~StoredOptions() override { std::filesystem::remove_all(folder); }

    /// The store's file as a JSON object of texts.
    nlohmann::json File() const {
        std::ifstream in(folder / Engine::PlayerPrefs::FILE_NAME);
        return nlohmann::json::parse(in, nullptr, false);
    }
    int OptionsWarnings() const {
        int count = 0;
        // Only warnings that name the options key count, so a warning about something else in the
        // world cannot upset the tests.
        for (const LogCapture::Entry& entry : log.Messages())
            count += entry.level == Engine::LogLevel::Warning && entry.text.find(Options::KEY) != std::string::npos;
        return count;
    }
    // The options are JSON inside JSON: the file holds them as a string, which is parsed a second
    // time here. Without the key, the text "null" stands in and gives a JSON null, which equals no
    // object.
    nlohmann::json StoredObject() const {
        return nlohmann::json::parse(File().value(Options::KEY, std::string("null")), nullptr, false);
    }
};

TEST_F(StoredOptions, AMissingValueOrOneOfAnotherKindReadsAsTheDefaultAndNumbersStayInTheirRange) {
    struct Case {
        const char* stored;
        float fieldOfView;
        bool headBob;
        int subtitleSize;
        std::string windowMode;
    };
    // 300 is cut to the upper limit of 100. For -5 the lower limit and the default are both 60, so
    // that case accepts either. 0 is no bool and 1.5 no whole number, so both give way to their
    // defaults.
    const Case cases[] = {
        {"", 60.0f, true, 1, "windowed"},
        {R"({})", 60.0f, true, 1, "windowed"},
        {R"({"FieldOfView": 85, "HeadBob": false, "SubtitleSize": 2, "WindowMode": "borderless"})", 85.0f, false, 2,
         "borderless"},
        {R"({"FieldOfView": "wide", "HeadBob": 0, "SubtitleSize": 1.5, "WindowMode": true})", 60.0f, true, 1,
         "windowed"},
        {R"({"FieldOfView": 300})", 100.0f, true, 1, "windowed"},
        {R"({"FieldOfView": -5})", 60.0f, true, 1, "windowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Engine::PlayerPrefs::SetString(Options::KEY, c.stored);
        EXPECT_EQ(Options::GetFloat(Options::FIELD_OF_VIEW, 60.0f, 60.0f, 100.0f), c.fieldOfView);
        EXPECT_EQ(Options::GetBool(Options::HEAD_BOB, true), c.headBob);
        EXPECT_EQ(Options::GetInt(Options::SUBTITLE_SIZE, 1), c.subtitleSize);
        EXPECT_EQ(Options::GetString(Options::WINDOW_MODE, Options::WINDOWED), c.windowMode);
    }
    EXPECT_EQ(OptionsWarnings(), 0) << "readable texts with odd values are no cause for alarm";
}

TEST_F(StoredOptions, StoringOneOptionKeepsEveryOtherKeyKnownToThisBuildOrNot) {
    Engine::PlayerPrefs::SetString(Options::KEY,
                                   R"({"FromANewerBuild": {"x": [1, 2]}, "HeadBob": false, "FieldOfView": "wide"})");
    Options::SetFloat(Options::FIELD_OF_VIEW, 80.0f);
    Options::SetBool(Options::MONO_AUDIO, true);

    // No Save() is called after the setters, so the file can only match if they wrote it
    // themselves.
    EXPECT_EQ(
        StoredObject(),
        (nlohmann::json{
            {"FromANewerBuild", {{"x", {1, 2}}}}, {"HeadBob", false}, {"FieldOfView", 80.0}, {"MonoAudio", true}}))
        << "written to the file at once";
    EXPECT_EQ(File().count("Progress"), 0u) << "the save record is not touched";
}

TEST_F(StoredOptions, AnUnreadableTextIsKeptAsideTheDefaultsApplyAndTheNextChangeStartsAfresh) {
    Engine::PlayerPrefs::SetString(Options::KEY, "{\"HeadBob\": fal");
    Engine::PlayerPrefs::Save();

    // This first read finds the damage: it moves the text to a key of its own, drops the options
    // key and returns the default.
    EXPECT_TRUE(Options::GetBool(Options::HEAD_BOB, true));
    EXPECT_TRUE(log.HasWarning("kept under 'Options.unreadable-"));
    nlohmann::json file = File();
    EXPECT_EQ(file.count(Options::KEY), 0u);
    std::string keptKey;
    // rfind with position 0 tests whether the key starts with the prefix; the rest of the key is
    // not fixed here.
    for (const auto& [key, value] : file.items())
        if (key.rfind(Options::UNREADABLE_PREFIX, 0) == 0)
            keptKey = key;
    ASSERT_FALSE(keptKey.empty()) << file.dump();
    EXPECT_EQ(file[keptKey], "{\"HeadBob\": fal") << "the player's text is kept as it was";

    EXPECT_EQ(Options::GetInt(Options::SUBTITLE_SIZE, 1), 1);
    EXPECT_EQ(OptionsWarnings(), 1) << "kept aside once, not at every read";

    // The options key is gone by now, so the new object starts empty and holds this one value.
    Options::SetBool(Options::CAMERA_SHAKE, false);
    file = File();
    EXPECT_EQ(StoredObject(), (nlohmann::json{{"CameraShake", false}}));
    EXPECT_EQ(file[keptKey], "{\"HeadBob\": fal") << "a later change leaves the kept text alone";
}

} // namespace
