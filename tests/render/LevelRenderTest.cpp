#include "GlobalConstants/LevelConstants.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "render/Bitmap.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "support/RealGame.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Engine;

namespace {

/// How a picture's brightness spreads: the levels (0..255) below which 5 %, 50 % and 95 % of its pixels lie.
struct Brightness {
    int low = 0;
    int median = 0;
    int high = 0;

    static Brightness Of(const Bitmap& picture) {
        std::vector<int> levels;
        levels.reserve(static_cast<std::size_t>(picture.width() * picture.height()));
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const glm::u8vec4 pixel = picture.At(x, y);
                levels.push_back((pixel.r * 3 + pixel.g * 6 + pixel.b) / 10);
            }
        std::sort(levels.begin(), levels.end());
        return {levels[levels.size() / 20], levels[levels.size() / 2], levels[levels.size() * 19 / 20]};
    }
};

/// A dark house, but one whose rooms can be read: the middle of the picture is neither black nor washed out, and
/// lit and shadowed surfaces differ (a uniform grey has no spread at all; an untextured grey box lit by one lamp
/// spreads by 16, the moonlit bedroom by about 70).
constexpr int DARKEST_MEDIAN = 12;
constexpr int BRIGHTEST_MEDIAN = 160;
constexpr int LEAST_SPREAD = 40;

/// Each level entered from the menu as a player would (a new game, or continuing a game saved in the level), drawn
/// at 1280×720 from its start marker, looking ahead.
class LevelOnScreen : public RealGame, public ::testing::WithParamInterface<const char*> {
protected:
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 720;

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;

    void SetUp() override {
        RealGame::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window =
            Window::Create({"level render test", WIDTH, HEIGHT, WindowMode::Windowed, VsyncMode::Off, false}, error);
        ASSERT_TRUE(window) << error;
        renderer = Renderer::Create(*window, error);
        ASSERT_TRUE(renderer) << error;
    }

    void TearDown() override {
        RealGame::TearDown();
        renderer.reset();
        window.reset();
    }

    void EnterLevel(const std::string& level) {
        if (level != "Room_1")
            StoreProgress(R"({"GameProgress":{"CurrentScene":")" + level + R"("}})");
        StartGame();
        WaitForScene("Menu");
        ASSERT_TRUE(Click(level == "Room_1" ? "NewGameButton" : "ContinueButton"));
        WaitForScene(level);
    }

    /// The player on the level's start marker, facing the way it faces, the view level.
    void StandOnTheStartMarker() {
        GameObject* marker = world->FindWithTag(LevelConstants::PLAYERINITIAL);
        ASSERT_NE(marker, nullptr) << "the level has no start marker";
        Ref<GameObject> player = Infrastructure::Services::ServiceLocator::Container()
                                     .GetService<Infrastructure::Factory::IGameFactory>()
                                     ->Player();
        ASSERT_TRUE(player);
        player->transform().SetPosition(marker->transform().position());
        player->transform().SetEulerAngles({0.0f, marker->transform().eulerAngles().y, 0.0f});
        if (Transform* cameraRoot = player->transform().Find("PlayerCameraRoot"))
            cameraRoot->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        // A few frames for the camera to follow and the interface to settle.
        Ticks(10);
    }

    Bitmap Draw() {
        renderer->Render();
        return window->ReadPixels();
    }
};

TEST_P(LevelOnScreen, FromTheStartMarkerTheViewIsNeitherDarkNorUniform) {
    const std::string level = GetParam();
    EnterLevel(level);
    StandOnTheStartMarker();
    const Bitmap picture = Draw();
    const Brightness brightness = Brightness::Of(picture);
    RecordProperty("low", brightness.low);
    RecordProperty("median", brightness.median);
    RecordProperty("high", brightness.high);
    // QR_LEVEL_PICTURES=<folder> keeps the pictures, to see what a failing level looks like.
    if (const char* folder = std::getenv("QR_LEVEL_PICTURES")) {
        std::string error;
        EXPECT_TRUE(picture.SavePng(std::filesystem::path(folder) / (level + ".png"), error)) << error;
    }
    SCOPED_TRACE(testing::Message() << level << ": 5 % " << brightness.low << ", median " << brightness.median
                                    << ", 95 % " << brightness.high);
    EXPECT_GE(brightness.median, DARKEST_MEDIAN) << "too dark to read";
    EXPECT_LE(brightness.median, BRIGHTEST_MEDIAN) << "washed out, not a house at night";
    EXPECT_GE(brightness.high - brightness.low, LEAST_SPREAD) << "uniform: lit and shadowed surfaces look alike";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelOnScreen, ::testing::Values("Room_1", "Room_2"),
                         [](const ::testing::TestParamInfo<const char*>& level) { return std::string(level.param); });

} // namespace
