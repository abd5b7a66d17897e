/*
 * Holds process-wide state: a quit flag that is raised and polled, the program that opens
 * addresses, and the location of the user's data folder. The flag is atomic, while the settings
 * share one mutex that is held only to copy or replace them. Opening an address starts a child
 * process and leaves a detached thread to collect its exit status.
 */
#include "core/Application.h"

#include "core/Debug.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include <pwd.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Engine {

namespace {

// Process-wide, like the log: the program as a whole quits, and its data folder and URL opener are the user's.
std::atomic<bool> g_quitRequested = false;

std::mutex g_settingsMutex;
std::string g_urlOpener = Application::DEFAULT_URL_OPENER;
std::filesystem::path g_dataPath;
std::string g_dataFolderName = Application::DEFAULT_DATA_FOLDER_NAME;

// An empty HOME counts as unset; the password database comes next, and the current directory is
// the last resort.
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
        return user->pw_dir;
    return std::filesystem::current_path();
}

// Waits for the opener in the background so that it never lingers as a zombie.
void Reap(pid_t child, std::string program) {
    int status = 0;
    // A signal can interrupt the wait, which is then repeated; on any other error there is nothing
    // left to collect.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        Debug::LogWarning(fmt::format("{} exited with status {}", program, WEXITSTATUS(status)));
}

} // namespace

void Application::Quit() {
    g_quitRequested = true;
}

bool Application::IsQuitRequested() {
    return g_quitRequested;
}

// A request stays raised until it is cleared here; reading it does not consume it.
void Application::ResetQuitRequest() {
    g_quitRequested = false;
}

bool Application::OpenURL(const std::string& url) {
    if (url.empty()) {
        Debug::LogError("Application.OpenURL: the address is empty");
        return false;
    }
    // The opener would take a leading dash as an option rather than an address.
    if (url.front() == '-') {
        Debug::LogError(fmt::format("Application.OpenURL: refused \"{}\": an address may not start with '-'", url));
        return false;
    }
    std::string program;
    {
        // The name is copied so that the lock is not held while the process starts.
        std::lock_guard lock(g_settingsMutex);
        program = g_urlOpener;
    }
    // The argument array needs writable strings, so the constant url is copied.
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    // The error number is the return value here, not errno. Success means only that the opener
    // started; its own failure shows up later in Reap.
    const int failure = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (failure != 0) {
        const std::string reason = std::error_code(failure, std::generic_category()).message();
        Debug::LogError(fmt::format("Application.OpenURL: cannot start {}: {}", program, reason));
        return false;
    }
    try {
        // The thread gets its own copy of the name, since it outlives this call.
        std::thread(Reap, child, program).detach();
    } catch (const std::exception& error) {
        // The opener is already running at this point, so failing to create the thread does not
        // change the result.
        Debug::LogWarning(fmt::format("Application.OpenURL: {} is not waited for: {}", program, error.what()));
    }
    return true;
}

void Application::SetUrlOpener(const std::string& program) {
    std::lock_guard lock(g_settingsMutex);
    g_urlOpener = program.empty() ? DEFAULT_URL_OPENER : program;
}

// An explicitly set path wins and is returned as is, without the folder name. Otherwise the name
// is appended to XDG_DATA_HOME or to .local/share in the home folder. The path is only computed,
// not created.
std::filesystem::path Application::persistentDataPath() {
    std::string folderName;
    {
        std::lock_guard lock(g_settingsMutex);
        if (!g_dataPath.empty())
            return g_dataPath;
        folderName = g_dataFolderName;
    }
    // Relative values of XDG_DATA_HOME are to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / folderName;
    return HomeFolder() / ".local" / "share" / folderName;
}

void Application::SetDataFolderName(const std::string& name) {
    std::lock_guard lock(g_settingsMutex);
    g_dataFolderName = name.empty() ? DEFAULT_DATA_FOLDER_NAME : name;
}

void Application::SetPersistentDataPath(const std::filesystem::path& path) {
    std::lock_guard lock(g_settingsMutex);
    // An empty path brings back the computed location.
    g_dataPath = path;
}

} // namespace Engine
