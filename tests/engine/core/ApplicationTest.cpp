/*
 * Checks how web addresses are handed to an opener program and how the folder for persistent data
 * is chosen. SetUp makes a temporary folder holding a shell script that serves as the opener and
 * records its arguments in one file per call. The opener runs as a separate process, so tests poll
 * for its recordings after OpenURL returns. TearDown puts the settings and environment variables
 * back, because they belong to the whole process and would reach later tests.
 */
#include "core/Application.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

namespace Engine {
namespace {

using namespace std::chrono_literals;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Children of this process that have ended but were never waited for.
int ZombieChildren() {
    int zombies = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string stat = ReadAll(entry.path() / "stat");
        // The program name stands in parentheses and may itself contain spaces or parentheses, so
        // parsing starts after the last closing one.
        const std::size_t close = stat.rfind(')');
        // Entries of /proc that are not processes, and processes that have gone in the meantime,
        // give no such text and are passed over.
        if (close == std::string::npos)
            continue;
        char state = 0;
        int parent = 0;
        // State and parent id are the first two fields after the name: "12 (sh) Z 7" gives Z and
        // 7.
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == getpid() && state == 'Z')
            ++zombies;
    }
    return zombies;
}

// Polls every 5 ms for up to 5 seconds and returns as soon as the condition holds. The last check
// after the deadline counts a condition that came true during the final sleep.
template <typename Condition> bool WaitFor(Condition condition) {
    for (auto end = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < end;) {
        if (condition())
            return true;
        std::this_thread::sleep_for(5ms);
    }
    return condition();
}

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qr-app-XXXXXX").string();
        // Replaces the X's in place, so the string must be writable and afterwards holds the
        // folder's real name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        std::filesystem::create_directory(_folder / "calls");
        WriteRecordingOpener();
        SaveVariable("HOME", _home);
        SaveVariable("XDG_DATA_HOME", _xdg);
    }

    void TearDown() override {
        // The recording script is deleted below, so the opener must not stay set to it.
        Application::SetUrlOpener(Application::DEFAULT_URL_OPENER);
        Application::SetPersistentDataPath({});
        RestoreVariable("HOME", _home);
        RestoreVariable("XDG_DATA_HOME", _xdg);
        std::filesystem::remove_all(_folder);
    }

    // An opener that writes the arguments it was given, each ended by a NUL, to calls/<pid>.args.
    void WriteRecordingOpener() {
        _opener = _folder / "record-opener.sh";
        const std::string calls = (_folder / "calls").string();
        std::ofstream script(_opener);
        // The shell's process id gives each call its own file name. The arguments go to a .tmp
        // file that is renamed when complete, and since Calls looks for .args alone, it does not
        // pick up a half-written recording.
        script << "#!/bin/sh\n"
               << "for a in \"$@\"; do printf '%s\\000' \"$a\"; done > '" << calls << "/$$.tmp'\n"
               << "mv '" << calls << "/$$.tmp' '" << calls << "/$$.args'\n";
        // Flushes the script and gives up the write handle, as Linux refuses to execute a file
        // still open for writing.
        script.close();
        std::filesystem::permissions(_opener, std::filesystem::perms::owner_all);
    }

    std::vector<std::filesystem::path> Calls() const {
        std::vector<std::filesystem::path> calls;
        for (const auto& entry : std::filesystem::directory_iterator(_folder / "calls"))
            if (entry.path().extension() == ".args")
                calls.push_back(entry.path());
        return calls;
    }

    // Splits the recording at its NULs, so an empty argument comes back as an empty string and a
    // call without arguments as an empty list. Text after the last NUL is dropped.
    static std::vector<std::string> Arguments(const std::filesystem::path& call) {
        std::vector<std::string> arguments;
        std::string text = ReadAll(call);
        for (std::size_t start = 0, end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
            arguments.push_back(text.substr(start, end - start));
        return arguments;
    }

    // Keeps unset apart from empty, because restoring an unset variable means removing it. The
    // value is copied, since later changes to the environment may invalidate the pointer.
    static void SaveVariable(const char* name, std::optional<std::string>& saved) {
        const char* value = std::getenv(name);
        saved = value ? std::optional<std::string>(value) : std::nullopt;
    }

    static void RestoreVariable(const char* name, const std::optional<std::string>& saved) {
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }

    std::filesystem::path _folder;
    std::filesystem::path _opener;
    std::optional<std::string> _home;
    std::optional<std::string> _xdg;
};

// The addresses contain spaces, quotes and shell syntax, and must arrive byte for byte as a single
// argument. If a shell expanded one of them, the marker file would appear.
TEST_F(ApplicationTest, OpenUrlHandsTheAddressOverAsOneUntouchedArgument) {
    Application::SetUrlOpener(_opener.string());
    const std::string marker = (_folder / "pwned").string();
    const std::vector<std::string> addresses = {
        "https://example.com/quiet-rooms?id=1&lang=en",
        "https://example.com/a b  c",
        "https://example.com/\"double\" 'single'",
        "https://example.com/;touch " + marker + ";",
        "$(touch " + marker + ")",
        "`touch " + marker + "` | cat > " + marker + " & wait",
        "https://example.com/\\n*?[]{}~#!",
    };
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        // Clears the previous address's recording, so that a count of one means the current call.
        for (const auto& call : Calls())
            std::filesystem::remove(call);
        ASSERT_TRUE(Application::OpenURL(address));
        ASSERT_TRUE(WaitFor([&] { return Calls().size() == 1; }));
        EXPECT_EQ(Arguments(Calls()[0]), std::vector<std::string>{address});
    }
    EXPECT_FALSE(std::filesystem::exists(marker));
    // Ended openers have to be collected by this process, which may happen a little after they
    // exit, hence the wait.
    EXPECT_TRUE(WaitFor([] { return ZombieChildren() == 0; }));
}

// An address with a leading dash would be read by the opener as an option. A dash further in, as
// in the accepted address below, does no harm.
TEST_F(ApplicationTest, OpenUrlRefusesAddressesTakenAsOptionsOrEmpty) {
    Application::SetUrlOpener(_opener.string());
    for (const char* address : {"-x", "--help", ""}) {
        SCOPED_TRACE(address);
        LogCapture capture;
        EXPECT_FALSE(Application::OpenURL(address));
        EXPECT_EQ(capture.ErrorCount(), 1);
    }
    // The refused ones never reached the opener: only this call is recorded.
    ASSERT_TRUE(Application::OpenURL("https://example.com/-x"));
    ASSERT_TRUE(WaitFor([&] { return Calls().size() == 1; }));
    // That no further call arrives cannot be polled for, so a stray opener gets a moment to leave
    // its recording.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(ApplicationTest, OpenUrlReportsAnOpenerThatCannotStart) {
    Application::SetUrlOpener((_folder / "no-such-opener").string());
    LogCapture capture;
    // The failed start must be known by the time OpenURL returns, so nothing here waits.
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(capture.HasError("no-such-opener"));
}

// An override wins, then an absolute XDG_DATA_HOME, then .local/share under HOME. An unset, empty
// or relative XDG_DATA_HOME falls through to HOME.
TEST_F(ApplicationTest, PersistentDataPathFollowsOverrideThenXdgThenHome) {
    struct Case {
        const char* xdg;
        std::filesystem::path expected;
    };
    setenv("HOME", "/home/player", 1);
    Application::SetDataFolderName("quietrooms");
    const std::vector<Case> cases = {
        {"/srv/xdg-data", "/srv/xdg-data/quietrooms"},
        {nullptr, "/home/player/.local/share/quietrooms"},
        {"", "/home/player/.local/share/quietrooms"},
        {"relative/data", "/home/player/.local/share/quietrooms"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.xdg ? entry.xdg : "(unset)");
        if (entry.xdg)
            setenv("XDG_DATA_HOME", entry.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(Application::persistentDataPath(), entry.expected);
    }
    Application::SetPersistentDataPath("/mnt/saves");
    EXPECT_EQ(Application::persistentDataPath(), "/mnt/saves");
    // An empty path lifts the override. XDG_DATA_HOME still holds the loop's last value,
    // relative/data, so the result comes from HOME.
    Application::SetPersistentDataPath({});
    EXPECT_EQ(Application::persistentDataPath(), "/home/player/.local/share/quietrooms");
    Application::SetDataFolderName({});
    EXPECT_EQ(Application::persistentDataPath(), "/home/player/.local/share/game") << "the engine's own default";
}

} // namespace
} // namespace Engine
