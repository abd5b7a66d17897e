/*
 * Walks the options page with gamepad presses and judges the outcome by pixels inside the
 * rectangles of named elements, then checks that a chosen window mode arrives at the real window.
 * The fixture builds the page from its template under a canvas and runs one frame before a test
 * begins. Input, clicks and changes of locale are followed by a tick of the world before their
 * effect is read. Stored options and the selected locale are reached through static calls, not
 * through the fixture.
 */
#include "RenderScene.h"

#include "GameTypes.h"
#include "Settings/Options.h"
#include "Settings/OptionsApplier.h"
#include "Settings/OptionsPage.h"
#include "data/Instantiate.h"
#include "data/Resources.h"
#include "data/Template.h"
#include "data/TypeRegistry.h"
#include "input/InputSystem.h"
#include "localization/LocalizationSettings.h"
#include "ui/EventSystem.h"
#include "ui/RectTransform.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

using namespace Engine;
using Settings::Options;

namespace {

/// The options page on a canvas of its own over a black world, driven by a gamepad alone.
class OptionsPageRender : public RenderScene {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    // The game's types are registered before the template is loaded and instantiated. A missing
    // page throws here, so no test goes on to use a null page.
    void SetUp() override {
        RenderScene::SetUp();
        RegisterGameTypes(TypeRegistry::Instance());
        MakeCamera({0, 0, -3}, {0, 0, 0}).SetBackgroundColor({0, 0, 0, 1});
        GameObject& canvas = MakeCanvas();
        canvas.AddComponent<EventSystem>();
        Template* prefab = Resources::Load("OptionsPage");
        page = prefab ? Instantiate(*prefab, &canvas.transform()) : nullptr;
        if (!page)
            throw std::runtime_error("the options page does not build");
        world.RunPendingStarts();
        world.Tick(FRAME);
    }
    // The first test ends with Russian selected, so English is put back for whatever runs next.
    void TearDown() override {
        LocalizationSettings::SetSelectedLocale(Locale{"en"});
        RenderScene::TearDown();
    }

    // Down and up fall in separate frames, so each call is a complete press and the same button
    // can be pressed twice running. One press costs two frames.
    void Press(GamepadButton button) {
        InputSystem& input = *world.Find<InputSystem>();
        input.QueueGamepadButton(button, true);
        world.Tick(FRAME);
        input.QueueGamepadButton(button, false);
        world.Tick(FRAME);
    }
    std::string Selected() const {
        const GameObject* selected = EventSystem::current()->currentSelectedGameObject();
        return selected ? selected->name() : std::string("(nothing)");
    }
    /// Pixels of the picture inside the named element's rectangle (grown by two pixels) that pass `test`.
    int CountIn(const Bitmap& picture, const std::string& name, const std::function<bool(glm::u8vec4)>& test) {
        const Transform* found = FindIn(page->transform(), name);
        if (!found) {
            // Without this failure a misspelt name would count 0 pixels and satisfy the checks
            // that expect none.
            ADD_FAILURE() << "no " << name;
            return 0;
        }
        const Rect box = found->gameObject().GetComponent<RectTransform>()->screenRect();
        // The rectangle counts y from the bottom and the picture from the top, so yMax gives the
        // first row. In a picture 360 high, a box from y 100 to 140 covers rows 218 up to 262,
        // margin included. Count does not clip the box to the picture.
        return Count(picture, test, static_cast<int>(box.xMin()) - 2, HEIGHT - static_cast<int>(box.yMax()) - 2,
                     static_cast<int>(box.xMax()) + 2, HEIGHT - static_cast<int>(box.yMin()) + 2);
    }
    // Depth first, the parent before its children, so the first of several equal names wins.
    static const Transform* FindIn(const Transform& parent, const std::string& name) {
        if (parent.gameObject().name() == name)
            return &parent;
        for (std::size_t i = 0; i < parent.childCount(); ++i)
            if (const Transform* found = FindIn(parent.GetChild(i), name))
                return found;
        return nullptr;
    }
    // Saves only when QR_KEEP_PICTURES names a folder. The error text is dropped, so saving has no
    // say in the test's result.
    void Keep(const Bitmap& picture, const std::string& file) {
        if (const char* keep = std::getenv("QR_KEEP_PICTURES")) {
            std::string error;
            picture.SavePng(std::filesystem::path(keep) / file, error);
        }
    }

    // A bright, warm colour: (240, 180, 100) passes, white fails on its blue.
    static bool Marked(glm::u8vec4 p) { return p.r > 200 && p.g > 100 && p.b < 150 && p.r - p.b > 90; }
    // A red with little green or blue. Marked wants green above 100 and this wants it below 80, so
    // no pixel counts as both.
    static bool Checked(glm::u8vec4 p) { return p.r > 110 && p.g < 80 && p.b < 80; }

    GameObject* page = nullptr;
};

} // namespace

TEST_F(OptionsPageRender, TheGamepadAloneReachesTheSubtitleSizeAndChangesItWithTheSelectionAlwaysMarked) {
    const Bitmap opened = Draw();
    Keep(opened, "options_page_en.png");
    EXPECT_EQ(Selected(), "Windowed");
    EXPECT_GT(CountIn(opened, "Windowed", Marked), 0) << "the first element is marked as the page opens";
    EXPECT_EQ(CountIn(opened, "SubtitlesLarge", Marked), 0);

    // Across the columns to the subtitles, down to the sizes, right to the largest.
    const GamepadButton walk[] = {GamepadButton::DpadRight, GamepadButton::DpadRight, GamepadButton::DpadRight,
                                  GamepadButton::DpadDown,  GamepadButton::DpadRight, GamepadButton::DpadRight};
    for (GamepadButton step : walk)
        Press(step);
    ASSERT_EQ(Selected(), "SubtitlesLarge");
    EXPECT_FALSE(Options::Has(Options::SUBTITLE_SIZE)) << "walking changes nothing by itself";
    Press(GamepadButton::South);
    // The fallback passed is 1, so a 2 can only come from a stored choice.
    EXPECT_EQ(Options::GetInt(Options::SUBTITLE_SIZE, 1), 2);

    const Bitmap changed = Draw();
    Keep(changed, "options_page_large_subtitles.png");
    EXPECT_GT(CountIn(changed, "SubtitlesLarge", Marked), 0) << "the selection mark has followed the pad";
    EXPECT_EQ(CountIn(changed, "Windowed", Marked), 0);
    EXPECT_GT(CountIn(changed, "SubtitlesLarge", Checked), 0) << "the chosen size shows its mark";
    EXPECT_EQ(CountIn(changed, "SubtitlesMedium", Checked), 0) << "and the size before lets go of it";

    // The Russian page, kept for a look with QR_KEEP_PICTURES.
    LocalizationSettings::SetSelectedLocale(Locale{"ru"});
    world.Tick(FRAME);
    Keep(Draw(), "options_page_ru.png");
}

// The window options reach the real window, and only once the player has chosen: until then it stays as started.
TEST_F(OptionsPageRender, TheWindowModeChosenOnThePageReachesTheWindow) {
    Window& shown = *window;
    // The world takes the renderer over, so the fixture's own pointer is empty from here on. The
    // window stays with the fixture.
    world.Install(std::move(renderer));
    GameObject::Create("Options").AddComponent<Settings::OptionsApplier>();
    world.Tick(FRAME);
    EXPECT_EQ(shown.mode(), WindowMode::Windowed);

    ASSERT_TRUE(EventSystem::current()->ClickByName("Borderless"));
    world.Tick(FRAME);
    EXPECT_EQ(Options::GetString(Options::WINDOW_MODE, ""), Options::BORDERLESS);
    EXPECT_EQ(shown.mode(), WindowMode::BorderlessFullscreen);
    // Going back matters because the window also started as windowed: only after the borderless
    // step does this mode prove that the choice was applied.
    ASSERT_TRUE(EventSystem::current()->ClickByName("Windowed"));
    world.Tick(FRAME);
    EXPECT_EQ(shown.mode(), WindowMode::Windowed);
    // Takes the renderer out of the world before the fixture is torn down.
    world.Uninstall<Renderer>();
}
