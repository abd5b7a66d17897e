#pragma once

#include <filesystem>
#include <optional>
#include <string>

/// The files without which the game cannot run at all: the start-up and menu scenes, the menu and player templates,
/// the input actions and the interface font. They are read once before the first frame, so that a broken one ends
/// the game at once with one line that names it, rather than somewhere later behind the loading curtain.
class StartupAssets {
public:
    struct Problem {
        std::filesystem::path File;
        std::string Reason;
    };

    /// The first required file that cannot be read, or none. Needs the asset root, the registered types and a world.
    static std::optional<Problem> FindProblem(const std::string& startupScene);
    /// False after printing `quietrooms: <file>: <reason>` to stderr (and, in a window, showing it in a message box)
    /// when a required file cannot be read; true when all can.
    static bool Check(const std::string& startupScene, bool inWindow);

private:
    static std::optional<std::string> SceneProblem(const std::string& sceneName);
    static std::optional<std::string> TemplateProblem(const std::string& resourcePath);
    static std::optional<std::string> InputActionsProblem();
    static std::optional<std::string> FontProblem();
    static void Report(const std::string& line, bool inWindow);
};
