#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

/// The game executable run as a child process, its output kept in files of a private temporary folder.
class GameProcess {
public:
    GameProcess();
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    /// A folder for this run's data (removed with the process object).
    const std::filesystem::path& folder() const { return _folder; }

    /// Starts the game with these arguments; false when it cannot be started.
    bool Start(const std::vector<std::string>& arguments);
    void Signal(int signalNumber);
    /// Waits for the end; the exit code, or -1 when it ended by a signal or had to be killed after the safety limit.
    int Wait();
    /// True once the game has ended (Wait then gives its exit code at once).
    bool HasEnded();
    /// Start and Wait.
    int Run(const std::vector<std::string>& arguments);

    std::string output() const;
    std::string errors() const;

    static std::string ReadText(const std::filesystem::path& path);
    /// The text's lines, without their line ends.
    static std::vector<std::string> SplitLines(const std::string& text);

    /// A run that has not ended by then is stuck, not slow: it is killed so the suite goes on.
    static constexpr int SAFETY_LIMIT_SECONDS = 120;

private:
    std::filesystem::path _folder;
    pid_t _pid = -1;
    std::optional<int> _exitCode;
};
