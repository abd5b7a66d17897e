/*
 * Checks where a logged message goes: to the registered sinks, to the console from a chosen level
 * up, and to a log file while one is open. LogCapture collects what is logged during its lifetime,
 * and tests compare its entries, the console text or the file with what they logged. The console
 * level and the log file outlast a single test, so TearDown resets them.
 */
#include "core/Debug.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <stdlib.h>

namespace Engine {
namespace {

class DebugTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qr-debug-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
    }

    void TearDown() override {
        // Closed before the folder that holds the file is removed.
        Debug::CloseLogFile();
        Debug::SetConsoleLevel(LogLevel::Info);
        std::filesystem::remove_all(_folder);
    }

    static std::string ReadAll(const std::filesystem::path& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::filesystem::path _folder;
};

// Braces and percent signs must come through as they are, because the text is a message and not a
// format string.
TEST_F(DebugTest, SinkReceivesEachLevelWithTheTextAsWritten) {
    LogCapture capture;
    Debug::Log("door {} opened");
    Debug::LogWarning("50% of {0} keys");
    Debug::LogError("clip missing: audio/step_01.ogg");

    const std::vector<LogCapture::Entry> messages = capture.Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].level, LogLevel::Info);
    EXPECT_EQ(messages[0].text, "door {} opened");
    EXPECT_EQ(messages[1].level, LogLevel::Warning);
    EXPECT_EQ(messages[1].text, "50% of {0} keys");
    EXPECT_EQ(messages[2].level, LogLevel::Error);
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_TRUE(capture.HasError("audio/step_01.ogg"));
    // The word occurs in the info message alone, so this shows that the search is limited to
    // errors.
    EXPECT_FALSE(capture.HasError("door"));
}

TEST_F(DebugTest, RemovedSinkHearsNothingMore) {
    int heard = 0;
    const std::uint64_t token = Debug::AddSink([&heard](LogLevel, std::string_view) { ++heard; });
    Debug::LogError("first");
    Debug::RemoveSink(token);
    Debug::LogError("second");
    EXPECT_EQ(heard, 1);
}

TEST_F(DebugTest, SinkMayLogAndRemoveItselfWhileItRuns) {
    LogCapture capture;
    // Captured by reference, since the token is known only after AddSink has taken the lambda.
    std::uint64_t token = 0;
    int calls = 0;
    token = Debug::AddSink([&](LogLevel, std::string_view) {
        ++calls;
        // Removal comes before the nested message, so that message must not call this sink again.
        // Logging from inside a sink would hang if the log held a plain lock during the call.
        Debug::RemoveSink(token);
        Debug::LogWarning("sink went away");
    });
    Debug::Log("trigger");
    Debug::Log("after");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(capture.HasWarning("sink went away"));
}

TEST_F(DebugTest, LogFileInNewFolderGetsEveryLineUntilClosed) {
    const std::filesystem::path logs = _folder / "data" / "logs";
    Debug::Log("before the file");
    // Neither data nor logs exists yet, so opening the file has to create both folders.
    Debug::OpenLogFile(logs / "game.log");
    Debug::Log("level loaded: Room_1");
    Debug::LogWarning("step clip missing");
    Debug::LogError("scene not found: Attic");
    // Closing writes out whatever is still buffered before the file is read back.
    Debug::CloseLogFile();
    Debug::Log("after the file");

    const std::string text = ReadAll(logs / "game.log");
    EXPECT_NE(text.find("level loaded: Room_1"), std::string::npos);
    EXPECT_NE(text.find("step clip missing"), std::string::npos);
    EXPECT_NE(text.find("[error] scene not found: Attic"), std::string::npos);
    EXPECT_EQ(text.find("before the file"), std::string::npos);
    EXPECT_EQ(text.find("after the file"), std::string::npos);
}

TEST_F(DebugTest, LogFileThatCannotBeCreatedIsAnErrorNotACrash) {
    // A regular file where a folder is needed makes creating the path fail, whatever the user's
    // rights. The temporary stream closes at the end of the statement, so the file is there for
    // the next step.
    std::ofstream(_folder / "plain-file") << "x";
    LogCapture capture;
    Debug::OpenLogFile(_folder / "plain-file" / "logs" / "game.log");
    EXPECT_TRUE(capture.HasError("plain-file"));
    Debug::Log("still logging");
    EXPECT_EQ(capture.Messages().back().text, "still logging");
}

TEST_F(DebugTest, ConsoleLevelFiltersTheConsoleOnly) {
    LogCapture capture;
    Debug::SetConsoleLevel(LogLevel::Error);
    ::testing::internal::CaptureStderr();
    Debug::Log("quiet info line");
    Debug::LogError("loud error line");
    const std::string console = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(console.find("quiet info line"), std::string::npos);
    EXPECT_NE(console.find("loud error line"), std::string::npos);
    // The capture gets both messages, as the level applies to the console and not to sinks.
    EXPECT_EQ(capture.Messages().size(), 2u);
}

TEST_F(DebugTest, SinksComingAndGoingLoseNoMessageOfOtherThreads) {
    // Keeps thousands of info lines off the console.
    Debug::SetConsoleLevel(LogLevel::Error);
    LogCapture steady;
    constexpr int THREADS = 2;
    constexpr int MESSAGES = 2000;
    std::atomic<bool> done = false;
    std::vector<std::thread> writers;
    for (int t = 0; t < THREADS; ++t)
        writers.emplace_back([] {
            for (int i = 0; i < MESSAGES; ++i)
                Debug::Log("tick");
        });
    std::thread churn([&done] {
        while (!done) {
            LogCapture passing;
        }
    });
    // The churning thread stops after the writers have finished, so sinks come and go during the
    // whole run. The steady capture must still hold 2 x 2000 = 4000 messages.
    for (std::thread& writer : writers)
        writer.join();
    done = true;
    churn.join();
    EXPECT_EQ(steady.Messages().size(), static_cast<std::size_t>(THREADS * MESSAGES));
}

} // namespace
} // namespace Engine
