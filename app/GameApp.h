#pragma once

#include "platform/LaunchOptions.h"

#include "platform/AutomationScript.h"
#include "render/WindowSettings.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class PlatformBackend;
class Renderer;
class Window;
class World;
} // namespace Engine

/// The program: sets the engine and the game up from the command line, loads the start-up scene before the first
/// frame, runs the frame loop and writes the closing trace line.
class GameApp {
public:
    explicit GameApp(Engine::LaunchOptions options);

    /// Runs the game to its end; returns the process exit code (0 on a normal quit, EXIT_STARTUP_FAILED when the
    /// game could not start, having printed one line saying why).
    int Run();

    static constexpr int EXIT_STARTUP_FAILED = 1;

private:
    bool PrepareDataFolder();
    bool PrepareAssets();
    bool OpenTrace();
    /// The files the game cannot run without; false after saying which one is broken.
    bool CheckStartupAssets();
    bool LoadFirstScene(Engine::World& world);
    bool LoadScript();
    /// The player's window (or an off-screen one without a display); null, having said so, when none opens.
    std::unique_ptr<Engine::Window> OpenWindow();
    /// Makes the world's engine modules; the renderer when the world is drawn into `window`, else null.
    Engine::Renderer* InstallModules(Engine::World& world, Engine::Window* window);
    /// Runs the frame loop on the window (drawn by `renderer`), or headless without one.
    void Play(Engine::World& world, Engine::Window* window, Engine::Renderer* renderer);
    Engine::WindowSettings WindowSettings() const;
    void PrepareOffscreenDemo();
    /// `renderer`: the window's, or null when headless.
    void RunLoop(Engine::World& world, Engine::PlatformBackend& backend, Engine::Renderer* renderer = nullptr);
    void WriteQuitLine(Engine::World& world);
    /// Prints the one line that says why the game cannot start; always false.
    bool Fail(std::string reason);

    Engine::LaunchOptions _options;
    std::chrono::steady_clock::time_point _startedAt = std::chrono::steady_clock::now();
    std::filesystem::path _dataDir;
    std::filesystem::path _assetsDir;
    std::unique_ptr<Engine::AutomationScript> _script;
};
