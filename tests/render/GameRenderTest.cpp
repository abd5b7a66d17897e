/*
 * Plays the real game to the menu or the first room, draws it off screen and judges the pixels.
 * Texts are checked by rasterising their glyphs a second time into a mask of expected ink and
 * measuring how far it overlaps the ink found in the picture. The other tests compare brightness
 * or count pixels of a colour. Tests first start the game and wait for a scene, and tick after a
 * change before they draw, because a drawing shows the state the last tick left.
 */
#include "PictureChecks.h"

#include "Curtain/CurtainLoader.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Player/HUD_Element.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "core/Utf8.h"
#include "data/AssetDatabase.h"
#include "render/Bitmap.h"
#include "render/Camera.h"
#include "render/Font.h"
#include "render/InterfacePass.h"
#include "render/QualitySettings.h"
#include "render/Renderer.h"
#include "render/TextLayout.h"
#include "render/Window.h"
#include "support/RealGame.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Engine;

namespace {

/// Which pixels of a picture are "ink": a mask of the picture's size, rows from the top.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<bool> set;

    Mask(int w, int h) : width(w), height(h), set(static_cast<std::size_t>(w * h), false) {}
    // Outside the picture there is no ink, so callers need not check their coordinates.
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && set[static_cast<std::size_t>(y * width + x)];
    }
    // Pixels outside are dropped, which lets a glyph stick out over the window's edge.
    void Set(int x, int y) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            set[static_cast<std::size_t>(y * width + x)] = true;
    }
    int Count() const { return static_cast<int>(std::count(set.begin(), set.end(), true)); }
};

/// How much two masks agree: the pixels both have over the pixels either has.
double Overlap(const Mask& a, const Mask& b) {
    // Both masks must have the same size, as one index walks them both. With 100 pixels in each
    // and 90 shared, 110 are in either and the result is 0.82.
    int both = 0, either = 0;
    for (std::size_t i = 0; i < a.set.size(); ++i) {
        both += a.set[i] && b.set[i] ? 1 : 0;
        either += a.set[i] || b.set[i] ? 1 : 0;
    }
    // Two empty masks give 0, not a division by zero, so a text without any ink never counts as a
    // match.
    return either ? static_cast<double>(both) / either : 0.0;
}

// The weights 3, 6 and 1 add up to 10, so the result stays within 0 to 255: (200, 100, 50) gives
// (600 + 600 + 50) / 10 = 125.
int Luminance(glm::u8vec4 pixel) {
    return (pixel.r * 3 + pixel.g * 6 + pixel.b) / 10;
}

/// The real game drawn into a 1280×720 window at the default quality, ticked at 60 frames a second.
class GameOnScreen : public RealGame {
protected:
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 720;

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Font> font;

    void SetUp() override {
        RealGame::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window =
            Window::Create({"game render test", WIDTH, HEIGHT, WindowMode::Windowed, VsyncMode::Off, false}, error);
        ASSERT_TRUE(window) << error;
        renderer = Renderer::Create(*window, error);
        ASSERT_TRUE(renderer) << error;
        // The same font file the interface pass names, since the expected glyphs must have the
        // shapes of the drawn ones.
        font = Font::Load(std::filesystem::path(QR_ASSETS_DIR) / InterfacePass::FONT_PATH, error);
        ASSERT_TRUE(font) << error;
    }

    // The game is torn down while the renderer and window still exist; then the renderer goes
    // before the window it was created from.
    void TearDown() override {
        RealGame::TearDown();
        renderer.reset();
        window.reset();
    }

    Bitmap Draw() {
        renderer->Render();
        return window->ReadPixels();
    }

    // Null when no button has this name, so tests assert the result before using it.
    Text* ButtonText(const std::string& buttonName) const {
        for (Button* button : world->FindObjectsOfType<Button>())
            if (button->gameObject().name() == buttonName)
                return button->gameObject().GetComponentInChildren<Text>();
        return nullptr;
    }

    /// The pixels the text's glyphs cover by at least half, laid out exactly as the interface lays them out.
    Mask ExpectedInk(const Text& text) const {
        Mask mask(WIDTH, HEIGHT);
        const RectTransform& rect = *text.rectTransform();
        const int pixelSize = text.pixelSize();
        for (const TextLayout::PlacedGlyph& glyph :
             TextLayout::Layout(*font, Utf8::Decode(text.text()), pixelSize, rect.screenRect(), text.alignment())) {
            Font::Glyph metrics;
            // One coverage byte per pixel, row by row from the glyph's top; the same call fills in
            // the metrics used to place them.
            const std::vector<std::uint8_t> coverage = font->Rasterize(glyph.codePoint, pixelSize, metrics);
            for (int row = 0; row < metrics.height; ++row)
                for (int column = 0; column < metrics.width; ++column)
                    if (coverage[static_cast<std::size_t>(row * metrics.width + column)] >= 128) {
                        const int x = static_cast<int>(glyph.pen.x) + metrics.left + column;
                        // The glyph's top row lies metrics.top - 1 above the pen, with y counted
                        // upwards. For a pen at y 100 and a top of 20, row 0 is at 119, which the
                        // next line turns into picture row 720 - 1 - 119 = 600.
                        const int yUp = static_cast<int>(glyph.pen.y) + metrics.top - 1 - row;
                        mask.Set(x, HEIGHT - 1 - yUp);
                    }
        }
        return mask;
    }

    /// Pixels inside the text's rectangle that stand out from the rectangle's typical (median) brightness.
    static Mask DrawnInk(const Bitmap& picture, const Text& text) {
        const Rect area = text.rectTransform()->screenRect();
        const int x0 = std::max(0, static_cast<int>(area.x)),
                  x1 = std::min(WIDTH, static_cast<int>(area.x + area.width));
        // The rectangle's y is its bottom edge counted from the window's bottom. At y 300 with a
        // height of 60 it covers picture rows 360 to 419, cut to the window.
        const int y0 = std::max(0, HEIGHT - static_cast<int>(area.y + area.height));
        const int y1 = std::min(HEIGHT, HEIGHT - static_cast<int>(area.y));
        std::vector<int> levels;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                levels.push_back(Luminance(picture.At(x, y)));
        Mask mask(WIDTH, HEIGHT);
        // A rectangle wholly outside the window leaves no levels, and there would be no median to
        // take.
        if (levels.empty())
            return mask;
        // The median is the background's level as long as ink fills less than half of the
        // rectangle. Only the middle element has to be in its sorted place, so a full sort is not
        // needed.
        std::nth_element(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(levels.size() / 2), levels.end());
        const int background = levels[levels.size() / 2];
        // The difference counts in both directions, so light text on dark and dark text on light
        // are both found. On a background of 40, a pixel has to be brighter than 100.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (std::abs(Luminance(picture.At(x, y)) - background) > 60)
                    mask.Set(x, y);
        return mask;
    }

    // Only for use once a level is loaded: the factory's player is dereferenced without a check.
    Engine::GameObject& Player() const {
        return *ServiceLocator().GetService<Infrastructure::Factory::IGameFactory>()->Player();
    }

    static Infrastructure::Services::ServiceLocator& ServiceLocator() {
        return Infrastructure::Services::ServiceLocator::Container();
    }
};

// The order pairs the words and masks kept from the English menu with the Russian labels, by
// index.
const char* const MENU_BUTTONS[] = {"NewGameButton", "SettingsButton", "RateButton", "QuitButton"};
/// A text drawn as laid out overlaps its expected pixels by about 0.85 (edge pixels round either way); another
/// text at the same place by about 0.2.
constexpr double MATCHING = 0.7;

} // namespace

TEST_F(GameOnScreen, TheMenuShowsItsButtonTextsInEnglishAndInRussian) {
    StartGame();
    WaitForScene("Menu");
    const Bitmap english = Draw();
    std::vector<std::string> englishWords;
    std::vector<Mask> englishInk;
    for (const char* name : MENU_BUTTONS) {
        SCOPED_TRACE(name);
        Text* label = ButtonText(name);
        ASSERT_NE(label, nullptr);
        ASSERT_FALSE(label->text().empty());
        // A copy, because the label itself holds the Russian text after the switch.
        englishWords.push_back(label->text());
        englishInk.push_back(ExpectedInk(*label));
        EXPECT_GT(Overlap(englishInk.back(), DrawnInk(english, *label)), MATCHING)
            << "'" << label->text() << "' is not what the button shows";
    }

    ASSERT_TRUE(Click("SettingsButton"));
    ASSERT_TRUE(Click("RussianButton"));
    ASSERT_TRUE(Click("BackSettingsButton"));
    Ticks(2);
    const Bitmap russian = Draw();
    for (std::size_t i = 0; i < std::size(MENU_BUTTONS); ++i) {
        SCOPED_TRACE(MENU_BUTTONS[i]);
        Text* label = ButtonText(MENU_BUTTONS[i]);
        ASSERT_NE(label, nullptr);
        // The overlap below is measured against the label's current text, so a label that had
        // stayed English would still match its own picture. This check rules that out.
        EXPECT_NE(label->text(), englishWords[i]) << "the button kept its English text";
        const Mask drawn = DrawnInk(russian, *label);
        EXPECT_GT(Overlap(ExpectedInk(*label), drawn), MATCHING)
            << "'" << label->text() << "' is not what the button shows";
        // The comparison tells the two languages apart: the English words do not match the Russian picture.
        EXPECT_LT(Overlap(englishInk[i], drawn), MATCHING / 2) << "'" << englishWords[i] << "' still on screen";
    }
}

// With no saved level there is nothing to continue: its button's label is drawn clearly dimmer than New Game's.
TEST_F(GameOnScreen, AContinueThatCannotBePressedLooksDimmerThanTheOtherButtons) {
    StartGame();
    WaitForScene("Menu");
    const Bitmap picture = Draw();
    // Takes the brightest glyph pixel rather than an average, as pixels at a glyph's edge are
    // blended with the background and would pull an average down. The label must exist.
    const auto brightestInk = [&](const char* buttonName) {
        const Text* label = ButtonText(buttonName);
        const Mask ink = ExpectedInk(*label);
        int brightest = 0;
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
                if (ink.At(x, y))
                    brightest = std::max(brightest, Luminance(picture.At(x, y)));
        return brightest;
    };
    ASSERT_NE(ButtonText("ContinueButton"), nullptr);
    ASSERT_NE(ButtonText("NewGameButton"), nullptr);
    const int newGame = brightestInk("NewGameButton");
    const int cannotContinue = brightestInk("ContinueButton");
    EXPECT_GT(newGame, 150) << "the New Game label is not drawn";
    // With New Game at 200, Continue has to stay below 150.
    EXPECT_LT(cannotContinue, newGame * 3 / 4) << "Continue looks as pressable as New Game";
}

TEST_F(GameOnScreen, WhileLoadingTheCurtainCoversEveryPixelInItsColour) {
    StartGame();
    // A single tick: the menu is already the active scene, but the curtain has not yet gone, as
    // the assertions below confirm.
    Ticks(1);
    CurtainLoader* curtain = world->FindObjectOfType<CurtainLoader>(true);
    ASSERT_NE(curtain, nullptr);
    ASSERT_TRUE(curtain->gameObject().activeInHierarchy());
    const Image* cover = curtain->gameObject().GetComponentInChildren<Image>();
    ASSERT_NE(cover, nullptr);
    ASSERT_EQ(world->activeScene().name(), "Menu") << "the menu is behind the curtain";

    const Bitmap picture = Draw();
    const glm::ivec3 expected = PictureChecks::Display(cover->color());
    // No box is given, so the whole picture is searched for pixels more than 1 off the colour.
    const int off =
        PictureChecks::Count(picture, [&](glm::u8vec4 pixel) { return !PictureChecks::Near(pixel, expected, 1); });
    EXPECT_EQ(off, 0) << "pixels not of the curtain's colour";
}

TEST_F(GameOnScreen, TheFirstLevelIsADarkButReadablePicture) {
    StartGame();
    WaitForScene("Menu");
    ASSERT_TRUE(Click("NewGameButton"));
    WaitForScene("Room_1");
    const Bitmap picture = Draw();
    std::vector<int> levels;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            levels.push_back(Luminance(picture.At(x, y)));
    // Sorted levels give percentiles by index: of 921600 pixels, number 46080 marks 5 % and number
    // 875520 marks 95 %. Unlike the extremes, they are not decided by a few stray pixels or one
    // bright lamp.
    std::sort(levels.begin(), levels.end());
    const int darkest = levels[levels.size() / 20];
    const int median = levels[levels.size() / 2];
    const int brightest = levels[levels.size() * 19 / 20];
    EXPECT_GT(median, 8) << "black";
    EXPECT_LT(median, 128) << "not the dark house it should be";
    EXPECT_GE(brightest - darkest, 12) << "uniform: walls, floor and lamp light should differ";
}

TEST_F(GameOnScreen, AHudMarkerShowsTwoMetresAheadButNotFourMetres) {
    StartGame();
    WaitForScene("Menu");
    ASSERT_TRUE(Click("NewGameButton"));
    WaitForScene("Room_1");
    // Markers are told apart by their parent's name. The parent is checked for null first, as an
    // object at the top of the scene has none.
    HUD_Element* marker = nullptr;
    for (HUD_Element* candidate : world->FindObjectsOfType<HUD_Element>(true))
        if (candidate->transform().parent() && candidate->transform().parent()->gameObject().name() == "Door")
            marker = candidate;
    ASSERT_NE(marker, nullptr) << "the first door has a marker";
    const glm::vec3 target = marker->transform().position();

    // Beside the door, so the look ray misses it and no door panel is drawn over the marker.
    constexpr float ASIDE = 0.9f;
    // Puts the player the given distance short of the marker along z, facing it but for the step
    // aside, and counts the marker's pixels. With 0.9 m aside, the level distance is about 2.2 m
    // for 2 and 4.1 m for 4.
    auto markerPixels = [&](float distance) {
        Engine::GameObject& player = Player();
        player.transform().SetPosition({target.x + ASIDE, 0.0f, target.z - distance});
        player.transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
        // The camera and the marker's visibility follow the player only as the world ticks.
        Ticks(3);
        Camera* camera = Camera::main();
        EXPECT_NE(camera, nullptr);
        // The lambda returns a number, so it cannot use ASSERT_ macros and has to leave by itself
        // before the camera is used.
        if (!camera)
            return 0;
        const glm::vec3 onScreen = camera->WorldToScreenPoint(target, {WIDTH, HEIGHT});
        EXPECT_GT(onScreen.z, 0.0f) << "the marker is in front of the camera";
        const Bitmap picture = Draw();
        // The marker's pale ring and dot, in a box around where it projects.
        const int cx = static_cast<int>(onScreen.x), cy = HEIGHT - 1 - static_cast<int>(onScreen.y);
        const auto pale = [](glm::u8vec4 pixel) { return pixel.r > 150 && pixel.g > 140 && pixel.b > 120; };
        // A box of 51 by 51 pixels centred on the marker, cut to the window when it lies near an
        // edge.
        return PictureChecks::Count(picture, pale, std::max(cx - 25, 0), std::max(cy - 25, 0), std::min(cx + 26, WIDTH),
                                    std::min(cy + 26, HEIGHT));
    };
    EXPECT_GT(markerPixels(2.0f), 100) << "2 m: the marker should be drawn";
    EXPECT_EQ(markerPixels(4.0f), 0) << "4 m: the marker should be hidden";
    // Measured again after hiding, so a marker that goes away once and never returns would fail.
    EXPECT_GT(markerPixels(2.0f), 100) << "back at 2 m";
}
