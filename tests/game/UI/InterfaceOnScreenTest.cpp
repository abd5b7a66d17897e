#include "GameTypes.h"
#include "Settings/OptionsPage.h"
#include "Settings/PageOpener.h"
#include "core/GameObject.h"
#include "data/AssetDatabase.h"
#include "data/Resources.h"
#include "data/Template.h"
#include "data/TypeRegistry.h"
#include "support/TestWorld.h"
#include "ui/Canvas.h"
#include "ui/GridLayoutGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Engine::GameObject;
using Engine::Rect;

namespace {

struct Screen {
    const char* name;
    int width, height;
};

const Screen SCREENS[] = {{"720p", 1280, 720},
                          {"1080p", 1920, 1080},
                          {"phone portrait", 1080, 2340},
                          {"tablet portrait", 768, 1024},
                          {"4:3 window", 1024, 768}};

/// Every interface of the game, each screen of it built (shown or not): the menu with its settings, the options
/// page and the controls page it opens; the player's HUD with the inventory bar, pause, death screen, journal,
/// inspection view and subtitles, with the options page opened from the pause; the code lock.
class InterfaceOnScreen : public ::testing::Test {
protected:
    InterfaceOnScreen() {
        Engine::AssetDatabase::SetRoot(QR_ASSETS_DIR);
        RegisterGameTypes(Engine::TypeRegistry::Instance());
        for (const char* resource : {"MainMenu", "PlayerFPC", "CodeLock"})
            if (std::unique_ptr<GameObject> built = Build(resource))
                _interfaces.push_back(std::move(built));
    }
    ~InterfaceOnScreen() override { Engine::AssetDatabase::Clear(); }

    static std::unique_ptr<GameObject> Build(const std::string& resource) {
        const Engine::Template* found = Engine::Resources::Load(resource);
        EXPECT_TRUE(found) << resource;
        if (!found)
            return nullptr;
        std::unique_ptr<GameObject> built = found->Build();
        OpenPages(*built);
        return built;
    }

    /// Makes the pages the menus open, where the game's page openers put them: the menu and the pause open the
    /// options page, which opens the controls page.
    static void OpenPages(GameObject& root) {
        std::vector<Settings::PageOpener*> openers;
        root.GetComponentsInChildren(openers, true);
        for (Settings::PageOpener* opener : openers) {
            GameObject& at = opener->gameObject();
            const bool fromOptions = at.GetComponent<Settings::OptionsPage>() != nullptr;
            if (std::unique_ptr<GameObject> page = Build(fromOptions ? "ControlsPage" : "OptionsPage"))
                at.AddChild(std::move(page));
        }
    }

    struct Element {
        std::string name;
        Rect onScreen;
    };

    /// Every text, picture and control of every interface, laid out for the current screen.
    std::vector<Element> Elements() const {
        std::vector<Element> elements;
        for (const auto& root : _interfaces) {
            std::vector<Engine::GridLayoutGroup*> grids;
            root->GetComponentsInChildren(grids, true);
            for (Engine::GridLayoutGroup* grid : grids)
                grid->ApplyLayout();
            std::vector<Engine::RectTransform*> rects;
            root->GetComponentsInChildren(rects, true);
            for (const Engine::RectTransform* rect : rects) {
                const GameObject& object = rect->gameObject();
                const Engine::Text* text = object.GetComponent<Engine::Text>();
                if ((text && text->fontSize() > 0) || object.GetComponent<Engine::Selectable>() ||
                    object.GetComponent<Engine::Image>())
                    elements.push_back({object.Path(), rect->screenRect()});
            }
        }
        return elements;
    }

    TestWorld world;
    std::vector<std::unique_ptr<GameObject>> _interfaces;
};

} // namespace

TEST_F(InterfaceOnScreen, EveryTextPictureAndControlLiesInsideTheScreen) {
    for (const Screen screen : SCREENS) {
        SCOPED_TRACE(::testing::Message() << screen.name << " " << screen.width << "x" << screen.height);
        Engine::Canvas::SetScreenSize(screen.width, screen.height);
        const std::vector<Element> elements = Elements();
        ASSERT_GT(elements.size(), 200u) << "the interfaces hold their texts and controls";
        const float w = static_cast<float>(screen.width);
        const float h = static_cast<float>(screen.height);
        for (const Element& element : elements) {
            const Rect& r = element.onScreen;
            // A backdrop larger than the screen dims all of it; nothing of it is lost past the edges.
            if (r.xMin() <= 0.0f && r.yMin() <= 0.0f && r.xMax() >= w && r.yMax() >= h)
                continue;
            EXPECT_TRUE(r.xMin() >= -0.5f && r.yMin() >= -0.5f && r.xMax() <= w + 0.5f && r.yMax() <= h + 0.5f)
                << element.name << " at (" << r.xMin() << ", " << r.yMin() << ")-(" << r.xMax() << ", " << r.yMax()
                << ")";
        }
    }
}
