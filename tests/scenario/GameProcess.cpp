/*
 * Runs the game as a child process and reports how it ended. Start spawns it with stdout and
 * stderr sent to files in the private folder. The child's id then marks it as running until
 * HasEnded or Wait collects its status and sets the id back to -1. The output is read back from
 * those files, so it can be looked at during the run as well as after it.
 */
#include "scenario/GameProcess.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

extern char** environ;

GameProcess::GameProcess() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qr-scenario-XXXXXX").string();
    if (mkdtemp(pattern.data()))
        _folder = pattern;
}

GameProcess::~GameProcess() {
    if (_pid > 0) {
        // A child still running could go on writing into the folder removed below, and without the
        // waitpid it would stay behind as a zombie.
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
    std::error_code error;
    if (!_folder.empty())
        std::filesystem::remove_all(_folder, error);
}

bool GameProcess::Start(const std::vector<std::string>& arguments) {
    _exitCode.reset();
    std::vector<std::string> words = {QR_GAME_EXE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of words, so words must be complete before the loop and
    // stay unchanged until the spawn; the null pointer marks the end of the list.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = (_folder / "stdout.txt").string();
    const std::string err = (_folder / "stderr.txt").string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int result = posix_spawn(&_pid, words[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0)
        _pid = -1;
    return result == 0;
}

void GameProcess::Signal(int signalNumber) {
    if (_pid > 0)
        kill(_pid, signalNumber);
}

bool GameProcess::HasEnded() {
    if (_exitCode)
        return true;
    if (_pid <= 0)
        return true;
    int status = 0;
    // With WNOHANG the call gives 0 while the child still runs. An ended child can be collected
    // only once, so its exit code is stored here for a later Wait.
    if (waitpid(_pid, &status, WNOHANG) != _pid)
        return false;
    _pid = -1;
    _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

int GameProcess::Wait() {
    if (_exitCode)
        return *_exitCode;
    if (_pid <= 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(SAFETY_LIMIT_SECONDS);
    int status = 0;
    while (waitpid(_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(_pid, SIGKILL);
            // SIGKILL cannot be caught or ignored, so this wait needs no time limit of its own.
            waitpid(_pid, &status, 0);
            _pid = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    _pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int GameProcess::Run(const std::vector<std::string>& arguments) {
    return Start(arguments) ? Wait() : -1;
}

std::string GameProcess::output() const {
    return ReadText(_folder / "stdout.txt");
}
std::string GameProcess::errors() const {
    return ReadText(_folder / "stderr.txt");
}

std::string GameProcess::ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> GameProcess::SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}
