#include "data/PlayerPrefs.h"
#include "support/TestWorld.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine {
namespace {

constexpr int TRIALS = 40;
constexpr int LONGEST_RUN_MS = 20;

// A record that can be checked on its own: its sequence number decides its whole content, and it grows by
// a few bytes with every save.
std::string Record(std::uint64_t sequence) {
    std::string record = "seq=" + std::to_string(sequence) + ";";
    const std::size_t payload = 32 + sequence * 8;
    for (std::size_t i = 0; i < payload; ++i)
        record += static_cast<char>('a' + (sequence + i) % 26);
    return record;
}

// The sequence number of a complete, well-formed record, or -1.
long long CheckedSequence(const std::string& record) {
    if (record.rfind("seq=", 0) != 0)
        return -1;
    const std::size_t end = record.find(';');
    if (end == std::string::npos)
        return -1;
    const long long sequence = std::stoll(record.substr(4, end - 4));
    return Record(static_cast<std::uint64_t>(sequence)) == record ? sequence : -1;
}

// The child saves one record after another and reports each finished save through the pipe, until killed.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int reportFd) {
    try {
        PlayerPrefs::Load(folder);
        std::uint64_t sequence = std::stoull(PlayerPrefs::GetString("Sequence", "0"));
        for (;;) {
            ++sequence;
            PlayerPrefs::SetString("Record", Record(sequence));
            PlayerPrefs::SetString("Sequence", std::to_string(sequence));
            if (!PlayerPrefs::Save())
                _exit(3);
            if (write(reportFd, &sequence, sizeof sequence) != sizeof sequence)
                _exit(4);
        }
    } catch (...) {
        _exit(5);
    }
}

// The last save the child reported as finished, read once the child is gone.
long long LastReported(int reportFd, long long before) {
    long long last = before;
    std::uint64_t sequence = 0;
    while (read(reportFd, &sequence, sizeof sequence) == sizeof sequence)
        last = static_cast<long long>(sequence);
    return last;
}

class PlayerPrefsCrashTest : public ::testing::Test {
protected:
    TestWorld world; // a forked child saves through it too
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qr-crash-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
    }

    void TearDown() override {
        PlayerPrefs::Unload();
        std::filesystem::remove_all(_folder);
    }

    std::filesystem::path _folder;
};

TEST_F(PlayerPrefsCrashTest, KilledMidSaveAlwaysLeavesACompleteRecord) {
    PlayerPrefs::Load(_folder);
    PlayerPrefs::SetString("Record", Record(0));
    PlayerPrefs::SetString("Sequence", "0");
    ASSERT_TRUE(PlayerPrefs::Save());

    std::mt19937 delays(20240611);
    long long found = 0;
    for (int trial = 0; trial < TRIALS; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            SaveForever(_folder, report[1]);
        }
        close(report[1]);
        const int delay = std::uniform_int_distribution<int>(0, LONGEST_RUN_MS)(delays);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with status " << WEXITSTATUS(status);
        const long long reported = LastReported(report[0], found);
        close(report[0]);

        LogCapture capture;
        PlayerPrefs::Load(_folder);
        EXPECT_EQ(capture.ErrorCount(), 0);
        const long long sequence = CheckedSequence(PlayerPrefs::GetString("Record"));
        ASSERT_GE(sequence, 0) << "no complete record after the kill";
        EXPECT_EQ(PlayerPrefs::GetString("Sequence"), std::to_string(sequence));
        // Every save that finished is kept; at most the one under way when the kill came is newer.
        EXPECT_GE(sequence, reported);
        EXPECT_LE(sequence, reported + 1);
        found = sequence;
    }
    EXPECT_GT(found, 0) << "the children never finished a save";
}

} // namespace
} // namespace Engine
