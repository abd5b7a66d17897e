/*
 * Loads the Menu scene from the fixtures folder and checks that its stored fields and wiring reach
 * live components. The fixture's constructor registers the types, points the asset root at the
 * folder, sets the screen size, installs the scene builder and then loads; the tests fetch objects
 * by path through Find. The first test reads values as loaded, while the second changes the
 * locale, clicks, moves the slider and looks at the effects on other objects.
 */
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "core/World.h"
#include "data/AssetDatabase.h"
#include "data/EngineTypes.h"
#include "data/SceneFiles.h"
#include "data/TypeRegistry.h"
#include "localization/LocalizationSettings.h"
#include "localization/LocalizationTypes.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Toggle.h"
#include "ui/UiTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Engine;

// The interface of a menu scene read from tests/fixtures/ui, its strings from the folder's own tables.
class UiSceneFile : public ::testing::Test {
protected:
    UiSceneFile() {
        // Registered before the load, since the builder makes components from the type names in
        // the scene file.
        RegisterEngineTypes(TypeRegistry::Instance());
        RegisterUiTypes(TypeRegistry::Instance());
        RegisterLocalizationTypes(TypeRegistry::Instance());
        AssetDatabase::SetRoot(std::filesystem::path(QR_FIXTURES_DIR) / "ui");
        Canvas::SetScreenSize(1920, 1080);
        _world->SetSceneBuilder([](Scene& scene) { return SceneFiles::Build(scene); });
        EXPECT_TRUE(_world->LoadSceneNow("Menu"));
        EXPECT_EQ(log.ErrorCount(), 0);
    }
    // The world goes first, so that setting the locale back reaches no Text of this scene. The
    // locale is static and would otherwise stay Russian for the next test.
    ~UiSceneFile() override {
        _world.reset();
        LocalizationSettings::SetSelectedLocale(Locale{"en"});
    }

    // Walks the path segment by segment: the first is looked up among the root objects, the others
    // below the node found so far. In "Canvas/Play" (11 characters) the slash is at 6, so the next
    // start is 7; the last segment ends at 11, start becomes 12 and the loop ends.
    GameObject& Find(const std::string& path) {
        GameObject* node = nullptr;
        std::size_t start = 0;
        while (start <= path.size()) {
            // For the last segment find gives npos, which min turns into the end of the path.
            const std::size_t end = std::min(path.find('/', start), path.size());
            const std::string name = path.substr(start, end - start);
            if (!node) {
                for (const auto& root : _world->activeScene().rootObjects())
                    if (root->name() == name)
                        node = root.get();
            } else {
                node = &node->transform().Find(name)->gameObject();
            }
            EXPECT_TRUE(node) << path;
            start = end + 1;
        }
        return *node;
    }

    // Declared before _world, so it is already capturing when the world is made and the scene
    // loads.
    LogCapture log;

private:
    std::unique_ptr<World> _world = std::make_unique<TestWorld>();

protected:
    // Bound to *_world, so it must be declared after it and not be used once the destructor has
    // reset the pointer.
    World& world = *_world;
};

TEST_F(UiSceneFile, FieldsComeFromTheFile) {
    Canvas& canvas = *Find("Canvas").GetComponent<Canvas>();
    EXPECT_EQ(canvas.sortingOrder(), 2);
    EXPECT_EQ(canvas.matchWidthOrHeight(), 1.0f);
    EXPECT_EQ(Find("Canvas").GetComponent<CanvasGroup>()->alpha(), 0.5f);
    EXPECT_EQ(Find("Canvas/Play").GetComponent<RectTransform>()->canvasRect(), (Rect{810, 600, 300, 80}));
    EXPECT_EQ(Find("Canvas/Play").GetComponent<Image>()->sprite(), "sprites/button.png");
    const Text& label = *Find("Canvas/Play/Label").GetComponent<Text>();
    EXPECT_EQ(label.fontSize(), 32);
    EXPECT_EQ(label.alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(label.text(), "Play");
    EXPECT_EQ(EventSystem::current()->pixelDragThreshold(), 4);
    EXPECT_EQ(EventSystem::current()->firstSelectedGameObject(), &Find("Canvas/Play"));
}

TEST_F(UiSceneFile, TheMenuWorksAsTheDesignerWiredIt) {
    // Chosen after the load, so the label has to follow the change while it is alive.
    LocalizationSettings::SetSelectedLocale(Locale{"ru"});
    EXPECT_EQ(Find("Canvas/Play/Label").GetComponent<Text>()->text(), "Играть");

    EXPECT_TRUE(EventSystem::current()->ClickByName("Play"));
    EXPECT_TRUE(Find("Canvas/Settings").activeSelf());
    // The file stores 0.5, so 1.0 shows that the click reached the group as well.
    EXPECT_EQ(Find("Canvas").GetComponent<CanvasGroup>()->alpha(), 1.0f);
    world.Tick(1.0 / 60);

    // Read past its range, the slider starts at its end; moving it drives the meter through its event.
    Slider& volume = *Find("Canvas/Settings/Volume").GetComponent<Slider>();
    EXPECT_EQ(volume.value(), 1.0f);
    volume.SetValue(0.25f);
    EXPECT_EQ(Find("Canvas/Meter").GetComponent<Image>()->fillAmount(), 0.25f);

    // Both toggles were stored on: the one that came alive last switched the other off.
    const Toggle& low = *Find("Canvas/Settings/Low").GetComponent<Toggle>();
    const Toggle& high = *Find("Canvas/Settings/High").GetComponent<Toggle>();
    EXPECT_FALSE(low.isOn());
    EXPECT_TRUE(high.isOn());
    // The mark's image goes off together with its toggle.
    EXPECT_FALSE(Find("Canvas/Settings/Low/Mark").GetComponent<Image>()->enabled());

    // The grid placed the cells: two columns from the top-left, inside 5 units of padding.
    EXPECT_EQ(Find("Canvas/Settings/High").GetComponent<RectTransform>()->canvasRect(), (Rect{105, 365, 200, 60}));
}
