#pragma once

#include <filesystem>
#include <string>

namespace Engine {

/// The running program as a whole: quitting, the player's data folder, and handing addresses to the desktop.
class Application {
public:
    /// Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool IsQuitRequested();
    /// Clears a request made by Quit (tests, or a loop that is started again).
    static void ResetQuitRequest();

    /// Opens `url` in the system's browser without waiting for it. The address reaches the opener as one
    /// argument, never through a shell. False (and an error in the log) when the address is empty, starts
    /// with '-', or the opener cannot be started.
    static bool OpenURL(const std::string& url);
    /// The program OpenURL runs, found on PATH unless it holds a '/'; "xdg-open" by default.
    static void SetUrlOpener(const std::string& program);

    /// Where the preference store, logs and traces go: the folder set by SetPersistentDataPath, else
    /// $XDG_DATA_HOME/<data folder name>, else $HOME/.local/share/<data folder name>. The folder may not exist yet.
    static std::filesystem::path persistentDataPath();
    /// An empty path goes back to the default.
    static void SetPersistentDataPath(const std::filesystem::path& path);
    /// The program's own folder under the user's data folder; the application names it (DEFAULT_DATA_FOLDER_NAME
    /// until then). An empty name goes back to the default.
    static void SetDataFolderName(const std::string& name);

    static constexpr const char* DEFAULT_URL_OPENER = "xdg-open";
    static constexpr const char* DEFAULT_DATA_FOLDER_NAME = "game";
};

} // namespace Engine
