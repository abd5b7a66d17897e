/*
 * Brings the game up from its launch options, runs it and takes it down again. Run() first does
 * the work that needs no world (assets folder, data folder, input script), then makes the window,
 * the world and its modules, and after that opens the trace, checks the required files and loads
 * the first scene. The steps answer with a bool and are chained with &&, so a failure stops the
 * ones after it. They share the options, the two folder paths and the script as members, which
 * makes the order of the calls matter. A window that cannot be opened is not a failure: the run
 * goes on headless.
 */
#include "GameApp.h"

#include "BotAI/EnemyDebugOverlay.h"
#include "GameTypes.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "StartupAssets.h"
#include "core/Application.h"
#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Random.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/ProjectSettings.h"
#include "data/SceneFiles.h"
#include "data/Trace.h"
#include "data/TypeRegistry.h"
#include "input/InputSystem.h"
#include "physics/LayerMask.h"
#include "physics/PhysicsWorld.h"
#include "platform/AutomationPlayer.h"
#include "platform/EngineModules.h"
#include "platform/GameLoop.h"
#include "platform/HeadlessBackend.h"
#include "platform/WindowBackend.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "render/Window.h"

#include <fmt/format.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <system_error>

#ifndef QR_ASSETS_DIR
// A relative fallback, which PrepareAssets resolves against the working directory.
#define QR_ASSETS_DIR "assets"
#endif

namespace {

// Relative to the assets folder. Play also takes its bare file name to find the player's own copy
// in the data folder.
constexpr const char* GAMEPAD_MAPPINGS = "input/gamecontrollerdb.txt";

// Also names the data folder, so a change here moves more than the prefix of the error lines.
constexpr const char* PROGRAM_NAME = "quietrooms";
constexpr const char* WINDOW_TITLE = "Quiet Rooms";
constexpr const char* LOGS_FOLDER = "logs";
constexpr const char* LOG_FILE = "quietrooms.log";
constexpr const char* PLAYER_TAG = "Player";
constexpr const char* ENEMY_TAG = "Enemy";

// Must run before any scene is checked or loaded, as building a scene needs the registered types.
void RegisterTypes() {
    RegisterGameTypes(Engine::TypeRegistry::Instance());
}

/// SDL would fall back to its off-screen driver without a display server, where no player sees the window.
bool HasDisplayServer() {
    // An empty variable counts as unset: DISPLAY="" alone gives no display server.
    auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    // A driver the player has chosen through SDL_VIDEODRIVER counts too, and OpenWindow then
    // leaves the verdict to DisplayAvailable().
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

} // namespace

// The options are kept as an own copy because PrepareOffscreenDemo may still fill in the input
// file.
GameApp::GameApp(Engine::LaunchOptions options) : _options(std::move(options)) {}

int GameApp::Run() {
    // From the start, so that a stop request during start-up still ends the run through the normal quit.
    Engine::HeadlessBackend::CatchInterrupts();
    // No world, service or trace exists yet, so a failure here can return at once and skip the
    // shutdown below.
    if (!PrepareAssets() || !PrepareDataFolder() || !LoadScript())
        return EXIT_STARTUP_FAILED;
    // Seeded before the world exists, so that random draws made while the first scene loads follow
    // the seed too.
    if (_options.Seed)
        Engine::Random::InitState(*_options.Seed);
    RegisterTypes();

    // The window outlives the world: the world's renderer holds the window's graphics resources.
    std::unique_ptr<Engine::Window> window = _options.Headless ? nullptr : OpenWindow();
    Engine::World world;
    // A null renderer means that nothing is drawn, whether headless was asked for or the window
    // failed.
    Engine::Renderer* renderer = InstallModules(world, window.get());
    // The trace opens first so that it can record the first scene's load, and the files are
    // checked before that load so that a broken one is named. A failure here still passes through
    // the shutdown below.
    const bool started = OpenTrace() && CheckStartupAssets() && LoadFirstScene(world);
    if (started) {
        BotAI::EnemyDebugOverlay::Install(world, _options.DebugOverlay);
        // A window without a renderer is withheld, since Play chooses its backend by the window
        // alone.
        Play(world, renderer ? window.get() : nullptr, renderer);
        // Has to come while the trace is open and the world's objects are still alive.
        WriteQuitLine(world);
    }
    // The registry is emptied at quit, before the world: nothing looks a service up while the world goes, and the
    // services themselves go with the game flow that holds them, on the start-up object, among the last to go.
    Infrastructure::Services::ServiceLocator::ShutDown();
    // After a failed step Fail() has closed the trace already, so this can be the second call.
    Engine::Trace::Close();
    return started ? 0 : EXIT_STARTUP_FAILED;
}

bool GameApp::CheckStartupAssets() {
    const std::vector<std::string>& scenes = Engine::ProjectSettings::SceneList();
    if (scenes.empty())
        return true; // LoadFirstScene says that the scene list is missing.
    return StartupAssets::Check(scenes.front(), !_options.Headless);
}

// The environment is asked before SDL, because SDL's off-screen fallback could pass for a display.
// PrepareOffscreenDemo has to come before the window is created, as it sets the driver that SDL
// reads.
std::unique_ptr<Engine::Window> GameApp::OpenWindow() {
    const bool offscreen = !HasDisplayServer() || !Engine::Window::DisplayAvailable();
    if (offscreen)
        PrepareOffscreenDemo();
    std::string error;
    std::unique_ptr<Engine::Window> window = Engine::Window::Create(WindowSettings(), error);
    if (!window)
        std::cerr << PROGRAM_NAME << ": no window (" << error << "); playing headless" << std::endl;
    return window;
}

Engine::Renderer* GameApp::InstallModules(Engine::World& world, Engine::Window* window) {
    Engine::ModuleOptions modules;
    modules.headless = _options.Headless;
    modules.window = window;
    modules.assetsRoot = _assetsDir;
    modules.dataFolder = _dataDir;
    std::string error;
    // The result is tested only after the moving layers are set, so that the headless run that
    // follows a failure has them too.
    const bool installed = Engine::InstallEngineModules(world, modules, error);
    // Doors swing, the player and the stranger walk: their colliders stay out of a level's merged static mesh.
    if (auto* physics = world.Find<Engine::PhysicsWorld>())
        physics->SetMovingLayers(Engine::LayerMask::GetMask({"Interactive", "Player", "Enemy"}));
    if (!installed) {
        std::cerr << PROGRAM_NAME << ": no window (" << error << "); playing headless" << std::endl;
        return nullptr;
    }
    Engine::Renderer* renderer = world.Find<Engine::Renderer>();
    // With a file but no frame number the picture is taken at frame 1.
    if (renderer && !_options.ScreenshotFile.empty())
        renderer->RequestScreenshotAtFrame(_options.ScreenshotFrame.value_or(1), _options.ScreenshotFile);
    return renderer;
}

// The folder name is set before the path is read, and a folder given in the options replaces the
// default path. A folder that already exists is no error to create_directories; the is_directory
// test catches a path that is taken by something else.
bool GameApp::PrepareDataFolder() {
    std::error_code error;
    Engine::Application::SetDataFolderName(PROGRAM_NAME);
    if (!_options.DataDir.empty())
        Engine::Application::SetPersistentDataPath(std::filesystem::absolute(_options.DataDir, error));
    _dataDir = Engine::Application::persistentDataPath();
    std::filesystem::create_directories(_dataDir, error);
    if (error || !std::filesystem::is_directory(_dataDir))
        return Fail(fmt::format("cannot create the data folder '{}': {}", _dataDir.string(),
                                error ? error.message() : "not a folder"));
    Engine::Debug::OpenLogFile(_dataDir / LOGS_FOLDER / LOG_FILE);
    return true;
}

// The path is made absolute once, here, so that later users of _assetsDir don't depend on the
// working directory: "assets" started from /opt/game becomes /opt/game/assets.
bool GameApp::PrepareAssets() {
    std::error_code error;
    _assetsDir = _options.AssetsDir.empty() ? std::filesystem::path(QR_ASSETS_DIR) : _options.AssetsDir;
    _assetsDir = std::filesystem::absolute(_assetsDir, error);
    if (error || !std::filesystem::is_directory(_assetsDir, error))
        return Fail(fmt::format("no assets folder at '{}'", _assetsDir.string()));
    return true;
}

// Having no trace file is a success. Joining paths with / drops the left side when the right one
// is absolute, so "run.jsonl" lands in the data folder while "/tmp/run.jsonl" stays where it is.
bool GameApp::OpenTrace() {
    if (_options.TraceWallClock)
        Engine::Trace::UseWallClock(_startedAt);
    if (_options.TraceFile.empty())
        return true;
    // Traces go to the data folder unless given a full path.
    const std::filesystem::path path = _dataDir / _options.TraceFile;
    if (!Engine::Trace::Open(path))
        return Fail(fmt::format("cannot write the trace '{}'", path.string()));
    return true;
}

// The scene list, the builder and the listener are all in place before LoadSceneNow, which needs
// the builder to fill the scene.
bool GameApp::LoadFirstScene(Engine::World& world) {
    const std::vector<std::string>& scenes = Engine::ProjectSettings::SceneList();
    if (scenes.empty())
        return Fail(fmt::format("no scene list in '{}' (project/scenes.json is missing, unreadable or empty)",
                                _assetsDir.string()));
    world.SetSceneList(scenes);
    world.SetSceneBuilder([](Engine::Scene& scene) { return Engine::SceneFiles::Build(scene); });
    // Added before the first load so that the first scene gets its trace line as well.
    world.sceneLoaded.Add([](const std::string& scene) {
        Engine::Trace::WriteTimed("scene_loaded", {{"scene", scene}});
    });
    if (!world.LoadSceneNow(scenes.front()))
        return Fail(fmt::format("the first scene '{}' failed to load (see the log)", scenes.front()));
    return true;
}

// Without an input file _script stays null, which PrepareOffscreenDemo and RunLoop read as "no
// script". PrepareOffscreenDemo calls this a second time after choosing the demo file.
bool GameApp::LoadScript() {
    if (_options.InputFile.empty())
        return true;
    _script = std::make_unique<Engine::AutomationScript>();
    std::string error;
    if (!_script->Load(_options.InputFile, error))
        return Fail(error);
    return true;
}

void GameApp::Play(Engine::World& world, Engine::Window* window, Engine::Renderer* renderer) {
    if (!window) {
        // The fixed time step from the options reaches the headless backend alone; the window
        // backend isn't given one.
        Engine::HeadlessBackend backend(_options.FixedDt);
        RunLoop(world, backend);
        return;
    }
    Engine::WindowBackend backend(*window, *world.Find<Engine::InputSystem>());
    // The game's own mappings, then any a player adds in the data folder (theirs win).
    Engine::WindowBackend::LoadGamepadMappings(Engine::AssetDatabase::FullPath(GAMEPAD_MAPPINGS));
    // The player's file lies directly in the data folder, without the "input" subfolder, and is
    // loaded second so that it wins.
    Engine::WindowBackend::LoadGamepadMappings(_dataDir / std::filesystem::path(GAMEPAD_MAPPINGS).filename());
    RunLoop(world, backend, renderer);
}

Engine::WindowSettings GameApp::WindowSettings() const {
    Engine::WindowSettings settings;
    settings.title = WINDOW_TITLE;
    // Without a width or height in the options the default from Engine::WindowSettings stays.
    settings.width = _options.Width.value_or(settings.width);
    settings.height = _options.Height.value_or(settings.height);
    if (_options.Fullscreen)
        settings.mode = Engine::WindowMode::BorderlessFullscreen;
    // Any text other than "off" and "adaptive", or none, keeps the default.
    if (_options.Vsync == "off")
        settings.vsync = Engine::VsyncMode::Off;
    else if (_options.Vsync == "adaptive")
        settings.vsync = Engine::VsyncMode::Adaptive;
    return settings;
}

void GameApp::PrepareOffscreenDemo() {
    // Without a display the game still draws, off screen, and its demo script leaves a few pictures behind.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // A script the player named is kept; the demo steps in only when there is none.
    if (!_script) {
        _options.InputFile = _assetsDir / "automation/demo.jsonl";
        LoadScript();
    }
    std::cout << "No display found: playing the demo in an off-screen window; screenshots go to " << _dataDir.string()
              << std::endl;
}

void GameApp::RunLoop(Engine::World& world, Engine::PlatformBackend& backend, Engine::Renderer* renderer) {
    Engine::GameLoop loop(world, backend);
    loop.SetFrameLimit(_options.Frames);
    loop.SetMeasureFrames(_options.Stats);
    // The moment this GameApp was constructed, so start-up counts as part of the run; OpenTrace
    // hands the same moment to the wall clock.
    loop.SetStartedAt(_startedAt);
    // The script's content is moved into the player while _script itself stays non-null, so this
    // can serve one loop per run.
    if (_script) {
        auto player =
            std::make_unique<Engine::AutomationPlayer>(std::move(*_script), *world.Find<Engine::InputSystem>());
        // Screenshot lines' pictures go to the data folder, taken by the renderer when there is one.
        if (renderer)
            player->SetPictureTaker(
                _dataDir, [renderer](const std::filesystem::path& file) { renderer->RequestScreenshot(file); });
        loop.SetAutomation(std::move(player));
    }
    loop.Run();
    if (_options.Stats) {
        std::cout << loop.StatsLine() << '\n';
        for (const std::string& line : loop.SceneStatsLines())
            std::cout << line << '\n';
        std::cout << std::flush;
    }
}

// The player is written as null when the scene has none, so the zero position below is a mere
// placeholder and never reaches the trace.
void GameApp::WriteQuitLine(Engine::World& world) {
    if (!Engine::Trace::IsOpen())
        return;
    std::vector<glm::vec3> enemies;
    for (Engine::GameObject* enemy : world.FindGameObjectsWithTag(ENEMY_TAG))
        enemies.push_back(enemy->transform().position());
    Engine::GameObject* player = world.FindWithTag(PLAYER_TAG);
    const glm::vec3 playerPosition = player ? player->transform().position() : glm::vec3(0.0f);
    Engine::Trace::Write("app_quit", {{"scene", world.activeScene().name()},
                                      {"player", player ? Engine::Trace::Value(playerPosition) : nullptr},
                                      {"enemies", enemies}});
}

// Returns false so that a failing step can report and leave in one statement, "return Fail(...)".
bool GameApp::Fail(std::string reason) {
    std::cerr << PROGRAM_NAME << ": " << reason << std::endl;
    Engine::Trace::Close();
    return false;
}
