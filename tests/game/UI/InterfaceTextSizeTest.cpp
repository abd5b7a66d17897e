/*
 * Checks the pixel size at which the game's interface texts are drawn across several window sizes.
 * The fixture builds the real interface templates and hands out their texts under names that stay
 * the same from one build to the next, so sizes read at 1920x1080 can be compared with those read
 * at another size. The screen size is static state of the canvas, so the tests set it before they
 * measure.
 */
#include "GameTypes.h"
#include "core/GameObject.h"
#include "data/AssetDatabase.h"
#include "data/Resources.h"
#include "data/Template.h"
#include "data/TypeRegistry.h"
#include "support/TestWorld.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

using Engine::Text;

namespace {

struct ScreenSize {
    int width, height;
};

/// The game's interface templates: the menu with its settings, the player's HUD with the pause and death
/// screens, the journal, the inspection view and the subtitles inside it, the code lock and the controls page.
const char* const INTERFACES[] = {"MainMenu", "PlayerFPC", "CodeLock", "ControlsPage"};

const ScreenSize SIZES[] = {{1280, 720}, {1920, 1080}, {2560, 1440}, {3840, 2160}, {1080, 2340}};

class InterfaceTextSize : public ::testing::Test {
protected:
    InterfaceTextSize() {
        Engine::AssetDatabase::SetRoot(QR_ASSETS_DIR);
        RegisterGameTypes(Engine::TypeRegistry::Instance());
    }
    ~InterfaceTextSize() override { Engine::AssetDatabase::Clear(); }

    /// Every text of the template (shown or not) with the path that names it in messages.
    std::vector<std::pair<std::string, const Text*>> Texts(const std::string& resource) {
        const Engine::Template* found = Engine::Resources::Load(resource);
        EXPECT_TRUE(found) << resource;
        // EXPECT_TRUE records the failure but does not stop, so this return keeps a null template
        // from being dereferenced.
        if (!found)
            return {};
        _built.push_back(found->Build());
        std::vector<Text*> texts;
        _built.back()->GetComponentsInChildren(texts, true);
        std::vector<std::pair<std::string, const Text*>> named;
        // A font size of zero hides a text and gives zero pixels, which would fail the minimum.
        for (const Text* text : texts)
            if (text->fontSize() > 0)
                named.emplace_back(resource + ": " + text->gameObject().Path(), text);
        return named;
    }

    TestWorld world;
    // Owns the objects behind the raw pointers Texts returns. Declared after world, so the objects
    // are destroyed before it.
    std::vector<std::unique_ptr<Engine::GameObject>> _built;
};

} // namespace

TEST_F(InterfaceTextSize, NoTextFallsBelowItsMinimumAndEveryTextGrowsWithTheWindow) {
    std::map<std::string, int> atReference;
    Engine::Canvas::SetScreenSize(1920, 1080);
    for (const char* resource : INTERFACES)
        for (const auto& [name, text] : Texts(resource))
            atReference[name] = text->pixelSize();
    ASSERT_GT(atReference.size(), 50u) << "the interfaces hold their texts";

    for (const ScreenSize size : SIZES) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        Engine::Canvas::SetScreenSize(size.width, size.height);
        for (const char* resource : INTERFACES)
            for (const auto& [name, text] : Texts(resource)) {
                const int pixels = text->pixelSize();
                EXPECT_GE(pixels, Text::MIN_PIXEL_SIZE) << name;
                // Landscape windows at least as large as the reference scale their text up with them.
                if (size.width >= 1920 && size.height >= 1080) {
                    // Integer arithmetic with one pixel of slack: 30 at the reference must reach
                    // 30 * 1440 / 1080 - 1 = 39 at 2560x1440. The portrait size fails the width
                    // condition and is held to the minimum alone.
                    EXPECT_GE(pixels, atReference[name] * size.height / 1080 - 1) << name;
                }
            }
    }
}

TEST_F(InterfaceTextSize, TheControlsPageIsReadableAt720pWithoutTheFloor) {
    Engine::Canvas::SetScreenSize(1280, 720);
    for (const auto& [name, text] : Texts("ControlsPage")) {
        // Multiplies by hand because pixelSize would lift a small result to the minimum and hide a
        // font size chosen too small.
        const float drawn = static_cast<float>(text->fontSize()) * text->rectTransform()->scaleFactor();
        EXPECT_GE(drawn, static_cast<float>(Text::MIN_PIXEL_SIZE)) << name;
    }
}

TEST(TextPixelSize, FollowsTheCanvasScaleAboveTheFloorAndHidesAtZero) {
    TestWorld world;
    Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    Engine::GameObject& label = Engine::GameObject::Create("Label");
    label.SetParent(&canvas, false);
    label.AddComponent<Engine::RectTransform>();
    Text& text = label.AddComponent<Text>();
    struct Case {
        int width, height, fontSize, pixels;
    };
    // At 1280x720 the scale is 2/3: size 30 gives 20, while 24 would give 16 and is lifted to 18.
    // At 640x360 size 30 would give 10 and is lifted too. Zero stays zero, so the floor must not
    // apply to it.
    for (const Case c : {Case{1920, 1080, 30, 30}, Case{3840, 2160, 30, 60}, Case{1280, 720, 30, 20},
                         Case{1280, 720, 24, 18}, Case{640, 360, 30, 18}, Case{1280, 720, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " size " << c.fontSize);
        Engine::Canvas::SetScreenSize(c.width, c.height);
        text.SetFontSize(c.fontSize);
        EXPECT_EQ(text.pixelSize(), c.pixels);
    }
}
