#include "PictureChecks.h"

#include "BotAI/BotHearing.h"
#include "BotAI/BotStrategy.h"
#include "BotAI/BotVision.h"
#include "BotAI/EnemyDebugOverlay.h"
#include "BotAI/Tracking.h"
#include "core/GameObject.h"
#include "render/Bitmap.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "support/RealGame.h"

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace Engine;

namespace {

/// Room_2 continued from a save and drawn into a 1280×720 window, the player at the start looking down the room
/// at the stranger on its patrol.
class EnemyOverlayOnScreen : public RealGame {
protected:
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    BotAI::EnemyDebugOverlay* overlay = nullptr;

    void SetUp() override {
        RealGame::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window = Window::Create({"enemy overlay render test", 1280, 720, WindowMode::Windowed, VsyncMode::Off, false},
                                error);
        ASSERT_TRUE(window) << error;
        renderer = Renderer::Create(*window, error);
        ASSERT_TRUE(renderer) << error;
        StoreProgress(R"({"GameProgress":{"CurrentScene":"Room_2"}})");
        StartGame();
        overlay = &BotAI::EnemyDebugOverlay::Install(*world, true);
        WaitForScene("Menu");
        ASSERT_TRUE(Click("ContinueButton"));
        WaitForScene("Room_2");
        Ticks(30);
    }

    void TearDown() override {
        RealGame::TearDown();
        renderer.reset();
        window.reset();
    }

    Bitmap Draw() {
        renderer->Render();
        return window->ReadPixels();
    }

    /// Pixels drawn in about this colour (as picked, RGBA 0 to 1).
    static int PixelsOf(const Bitmap& picture, const glm::vec4& color) {
        const glm::ivec3 shown = glm::ivec3(glm::round(glm::vec3(color) * 255.0f));
        return PictureChecks::Count(picture,
                                    [&shown](glm::u8vec4 pixel) { return PictureChecks::Near(pixel, shown, 14); });
    }
};

} // namespace

// The picture is left beside the test as enemy-overlay.png.
TEST_F(EnemyOverlayOnScreen, TheConeAndTheSpheresAreDrawnAroundTheStranger) {
    auto* stranger = world->FindObjectOfType<BotAI::BotStrategy>();
    ASSERT_NE(stranger, nullptr);
    const auto* tracking = stranger->gameObject().GetComponentInChildren<BotAI::Tracking>();
    ASSERT_NE(tracking, nullptr);
    struct Shape {
        const char* name;
        glm::vec4 color;
    };
    const Shape shapes[] = {
        {"view frustum", stranger->Vision()->GizmoColor},
        {"hearing sphere", stranger->Hearing()->GizmoColor},
        {"heard steps", BotAI::EnemyDebugOverlay::STEP_COLOR},
        {"tracking sphere", tracking->GizmoColor},
    };

    // The first picture gives the interface the window's size, where the next frame places the labels.
    Draw();
    Ticks(1);
    const Bitmap shown = Draw();
    std::string error;
    EXPECT_TRUE(shown.SavePng(std::filesystem::current_path() / "enemy-overlay.png", error)) << error;
    overlay->SetMode(BotAI::EnemyDebugOverlay::Mode::Off);
    Ticks(1);
    const Bitmap hidden = Draw();
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        EXPECT_GT(PixelsOf(shown, shape.color), 150);
        EXPECT_LT(PixelsOf(hidden, shape.color), 20) << "the room itself has few pixels of the colour";
    }
}
