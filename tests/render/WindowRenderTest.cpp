/*
 * Covers the window and what surrounds it: saved screenshots, resizing, vsync, gamepad mappings
 * and the path from SDL events to the game's input. The picture tests use the RenderScene fixture,
 * while those that need only a window or SDL create their own. The event tests push events into
 * SDL's queue, let WindowBackend pump them, tick the world and then read the input system, in that
 * order, because the input of a frame is read after its tick.
 */
#include "RenderScene.h"
#include "support/TestWorld.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "input/InputSystem.h"
#include "input/Mouse.h"
#include "input/PointerRelease.h"
#include "platform/AutomationPlayer.h"
#include "platform/InputInstaller.h"
#include "platform/WindowBackend.h"
#include "support/LogCapture.h"
#include "ui/Image.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

// Only builds the path; nothing is created, so the same call also serves for files that must be
// missing.
std::filesystem::path TemporaryFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("qr-render-" + name);
}

} // namespace

TEST_F(RenderScene, ScreenshotIsAPngOfTheFrameAsDrawn) {
    MakeCamera({0, 2, -5}, {0, 0.5f, 0});
    MakeMesh("plane", {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1});
    MakeMesh("box", {0, 0.5f, 0}, {0.8f, 0.1f, 0.1f, 1});
    MakeLight({2, 3, -2}, 2.0f, 12.0f);
    const Bitmap drawn = Draw();
    const std::filesystem::path file = TemporaryFile("screenshot.png");

    ASSERT_TRUE(window->SavePng(file));
    std::string error;
    const std::optional<Bitmap> read = Bitmap::Load(file, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width(), WIDTH);
    EXPECT_EQ(read->height(), HEIGHT);
    // PNG loses nothing, so the pixels must be identical, not merely close.
    EXPECT_EQ(read->pixels(), drawn.pixels());
    std::filesystem::remove(file);
}

TEST_F(RenderScene, InstalledRendererDrawsEveryTickAndTakesRequestedScreenshots) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 1});
    camera.SetBackgroundColor({0, 1, 0, 1});
    // The world takes the renderer over, which leaves the fixture's pointer empty. Draw cannot be
    // used from here on; each world.Tick draws instead.
    Renderer& installed = world.Install(std::move(renderer));
    std::vector<std::pair<std::filesystem::path, bool>> taken;
    // The handler writes to a local vector by reference. The renderer is uninstalled before the
    // test ends, so it cannot call the handler after the vector is gone.
    installed.screenshotTaken.Add([&](const std::filesystem::path& file, bool ok) { taken.emplace_back(file, ok); });
    const std::filesystem::path file = TemporaryFile("requested.png");
    // The folder is never created, so writing there has to fail.
    const std::filesystem::path unwritable = TemporaryFile("no-such-folder") / "shot.png";
    const std::filesystem::path third = TemporaryFile("frame-three.png");

    // Tick 1 takes the first file and tick 2 takes nothing. On tick 3 both the unwritable file and
    // the one for frame 3 are due; one picture is taken per tick, so the last follows on tick 4.
    installed.RequestScreenshot(file);
    installed.RequestScreenshotAtFrame(3, third);
    world.Tick(1.0 / 60);
    world.Tick(1.0 / 60); // one request, one picture
    // Capturing starts just before the request that should fail, so the log covers that request
    // and what follows.
    LogCapture log;
    installed.RequestScreenshot(unwritable);
    world.Tick(1.0 / 60); // frame 3
    world.Tick(1.0 / 60);

    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0], std::make_pair(file, true));
    // A failed write is still reported, with false, and does not hold up the request behind it.
    EXPECT_EQ(taken[1], std::make_pair(unwritable, false));
    EXPECT_EQ(taken[2], std::make_pair(third, true)); // due with the unwritable one, so a frame later
    EXPECT_TRUE(log.HasError(unwritable.string()));
    std::string error;
    const std::optional<Bitmap> read = Bitmap::Load(file, error);
    ASSERT_TRUE(read) << error;
    EXPECT_TRUE(Near(read->At(WIDTH / 2, HEIGHT / 2), {0, 255, 0}));
    std::filesystem::remove(file);
    std::filesystem::remove(third);

    // This ends the renderer's life, so `installed` must not be used below.
    world.Uninstall<Renderer>();
    camera.SetBackgroundColor({1, 0, 0, 1});
    world.Tick(1.0 / 60); // nothing drawn now: the world runs without a picture
    EXPECT_EQ(taken.size(), 3u);
}

TEST_F(RenderScene, ResizedWindowReportsItsSizeAndTheInterfaceFollows) {
    std::vector<glm::ivec2> sizes;
    window->resized.Add([&](int width, int height) { sizes.emplace_back(width, height); });
    GameObject& canvas = MakeCanvas();
    MakeElement(canvas, 0, 0, 960, 1080).AddComponent<Image>().SetColor({1, 1, 1, 1}); // the left half

    window->SetSize(800, 600);
    // The handler has run by the time SetSize returns, and exactly once.
    ASSERT_EQ(sizes, std::vector<glm::ivec2>{glm::ivec2(800, 600)});
    EXPECT_EQ(window->size(), glm::ivec2(800, 600));
    const Bitmap picture = Draw();
    ASSERT_EQ(picture.width(), 800);
    EXPECT_EQ(Canvas::screenSize(), glm::vec2(800, 600));
    // At 800 wide the canvas scale is 800 / 1920, so the element's 960 units end at x = 400. The
    // two samples lie 10 pixels to either side of that edge. The element is 450 pixels tall from
    // the bottom, so row 300 crosses it.
    EXPECT_EQ(picture.At(390, 300).r, 255);
    EXPECT_EQ(picture.At(410, 300).r, 0);
}

TEST(Window, RefusesAnImpossibleSize) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_TRUE(Window::DisplayAvailable());
    std::string error;
    // A refusal is a null window with the reason in `error`; the message must name the size that
    // was asked for.
    EXPECT_EQ(Window::Create({"bad", 0, 100}, error), nullptr);
    EXPECT_NE(error.find("0×100"), std::string::npos) << error;
}

TEST(Window, VsyncIsWhatWasAskedOrTheNearestTheSystemAllows) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    std::unique_ptr<Window> window = Window::Create({"vsync", 64, 64, WindowMode::Windowed, VsyncMode::Off}, error);
    ASSERT_TRUE(window) << error;
    for (VsyncMode wanted : {VsyncMode::On, VsyncMode::Adaptive, VsyncMode::Off}) {
        SCOPED_TRACE(static_cast<int>(wanted));
        // A new capture for each mode keeps a warning about one mode from excusing the next.
        LogCapture log;
        window->SetVsync(wanted);
        // Adaptive may settle for On. Off and On have no such substitute and must hold unless the
        // system refuses the change.
        const bool fellBack = wanted == VsyncMode::Adaptive && window->vsync() == VsyncMode::On;
        // Some systems (a virtual X server) cannot change it at all, and say so.
        const bool refused = log.HasWarning("swap interval cannot be changed");
        EXPECT_TRUE(window->vsync() == wanted || fellBack || refused);
    }
}

TEST(GamepadMappings, TheGamesFileAndAPlayersFileAreAddedAndAMissingOneIsNoError) {
    // The mapping calls need SDL's controller part running; the matching quit is at the end of the
    // test.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    LogCapture log;
    // SDL may know the game's pads already: then they replace its own mapping and are not counted as new.
    EXPECT_GE(WindowBackend::LoadGamepadMappings(std::filesystem::path(QR_ASSETS_DIR) / "input/gamecontrollerdb.txt"),
              0);

    const std::filesystem::path file = TemporaryFile("gamecontrollerdb.txt");
    {
        // The inner block closes the stream, so the whole mapping is on disk before it is loaded.
        std::ofstream out(file);
        out << "# a player's own pad\n"
            << "03000000aaaa0000bbbb000001000000,Cellar Test Pad,a:b0,b:b1,x:b2,y:b3,start:b7,leftx:a0,lefty:a1,"
               "platform:Linux,\n";
    }
    // SDL skips entries for other platforms, so on Linux this one counts, and its identifier is
    // new, which makes the result 1.
    EXPECT_EQ(WindowBackend::LoadGamepadMappings(file), 1);
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString("03000000aaaa0000bbbb000001000000"));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Cellar Test Pad"), std::string::npos);
    // SDL allocates the returned text and leaves it to the caller, who must release it with
    // SDL_free.
    SDL_free(mapping);

    // A missing file adds nothing and returns 0. The error count below covers all three loads.
    EXPECT_EQ(WindowBackend::LoadGamepadMappings(TemporaryFile("no-such-mappings.txt")), 0);
    EXPECT_EQ(log.ErrorCount(), 0);
    std::filesystem::remove(file);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST(WindowEvents, MouseMovementTurnsNothingWhileAPanelFreesThePointer) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    std::unique_ptr<Window> window = Window::Create({"events", 320, 200, WindowMode::Windowed, VsyncMode::Off}, error);
    ASSERT_TRUE(window) << error;
    TestWorld world;
    InputSystem& input = *world.Find<InputSystem>();
    WindowBackend backend(*window, input);
    // Sends one mouse movement through a whole frame and returns the movement the game sees. The
    // position is the same in every call, so the result can come only from the relative values.
    auto moved = [&](int dx, int dy) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = window->id();
        motion.motion.x = 100;
        motion.motion.y = 50;
        motion.motion.xrel = dx;
        motion.motion.yrel = dy;
        SDL_PushEvent(&motion);
        backend.PumpEvents();
        world.Tick(1.0 / 60.0);
        return input.mouse().delta();
    };
    EXPECT_EQ(moved(12, 5), glm::vec2(12.0f, -5.0f)) << "screen y grows downwards, the game's upwards";

    GameObject& pausePanel = GameObject::Create("PausePanel");
    pausePanel.AddComponent<PointerRelease>();
    // The same movement as before now gives zero, because an active object carries PointerRelease.
    EXPECT_EQ(moved(12, 5), glm::vec2(0.0f));
    // Deactivating the panel is enough; the component stays on it, and the next movement counts
    // again.
    pausePanel.SetActive(false);
    EXPECT_EQ(moved(-3, 0), glm::vec2(-3.0f, 0.0f));
}

TEST(WindowEvents, WindowAndScriptEventsShareOneQueueAndKeysArriveAsEnumerations) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    std::unique_ptr<Window> window = Window::Create({"events", 320, 200, WindowMode::Windowed, VsyncMode::Off}, error);
    ASSERT_TRUE(window) << error;
    TestWorld world;
    InputSystem& input = *world.Find<InputSystem>();
    WindowBackend backend(*window, input);
    AutomationScript script;
    script.Parse(R"({"frame":0,"type":"key_down","key":"d"})", "test.jsonl");
    // The script is moved into the player, so it must be parsed before this line and not used
    // after it.
    AutomationPlayer player(std::move(script), input);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = window->id();
    // Only the scancode is filled in, so Key::W has to come from the physical key, not from the
    // character it types.
    key.key.keysym.scancode = SDL_SCANCODE_W;
    SDL_PushEvent(&key);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = window->id();
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 20;
    // The window is 200 high, so 50 from the top becomes 200 - 50 = 150 from the bottom.
    press.button.y = 50;
    SDL_PushEvent(&press);
    // As the frame loop runs a frame: the window's events, then the script's, then the frame.
    ASSERT_TRUE(backend.PumpEvents());
    // Applied after the pump, so the script's D lands behind the two window events, as the order
    // checked below requires.
    player.ApplyDue();
    world.Tick(1.0 / 60.0);

    const std::vector<InputEvent>& events = input.frameEvents();
    ASSERT_EQ(events.size(), 3u);
    // The order of arrival is kept: the key, then the button, then the script's key.
    EXPECT_EQ(events[0].Type, InputEventType::KeyDown);
    EXPECT_EQ(events[0].Key, Key::W);
    EXPECT_EQ(events[1].Type, InputEventType::PointerDown);
    EXPECT_EQ(events[1].MouseButton, MouseButton::Right);
    EXPECT_EQ(events[1].Position, glm::vec2(20.0f, 150.0f)) << "screen y grows downwards, the game's upwards";
    EXPECT_EQ(events[2].Key, Key::D);
    EXPECT_TRUE(input.keyboard().IsPressed(Key::W));
    EXPECT_TRUE(input.keyboard().IsPressed(Key::D));
    EXPECT_TRUE(input.mouse().IsPressed(MouseButton::Right));
}
