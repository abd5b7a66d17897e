/*
 * Works the controls page by gamepad alone and checks the outcome twice: in the options read back
 * from storage and in the pixels drawn. A press is queued in the input system and takes effect
 * when the world ticks; only then does a drawing show the new state. The steps of the test build
 * on each other, since each d-pad move starts from the element the previous one left selected.
 */
#include "PictureChecks.h"
#include "support/TestWorld.h"

#include "GameTypes.h"
#include "Settings/ControlsOptions.h"
#include "Settings/ControlsOptionsPage.h"
#include "Settings/Options.h"
#include "core/GameObject.h"
#include "data/AssetDatabase.h"
#include "data/Instantiate.h"
#include "data/PlayerPrefs.h"
#include "data/Resources.h"
#include "data/Template.h"
#include "data/TypeRegistry.h"
#include "input/InputSystem.h"
#include "localization/LocalizationSettings.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "ui/EventSystem.h"
#include "ui/RectTransform.h"
#include "ui/Toggle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace Engine;

namespace {

/// The controls page alone over a black world in a 1280×720 window, the smallest the game supports, worked with a
/// gamepad only.
class ControlsPageRender : public ::testing::Test, protected PictureChecks {
protected:
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 720;

    void SetUp() override {
        // The last argument 0 keeps a value already in the environment, so another video driver
        // can be chosen from outside.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        AssetDatabase::SetRoot(QR_ASSETS_DIR);
        RegisterGameTypes(TypeRegistry::Instance());
        // Stored options outlive a run. The test expects mouse inversion to be off at first and
        // compares the stick's speed with its default, so it must start from none stored.
        PlayerPrefs::DeleteKey(Settings::Options::KEY);
        std::string error;
        window = Window::Create({"controls page", WIDTH, HEIGHT, WindowMode::Windowed, VsyncMode::Off, false}, error);
        ASSERT_TRUE(window) << error;
        renderer = Renderer::Create(*window, error);
        ASSERT_TRUE(renderer) << error;
        GameObject& camera = GameObject::Create("Camera");
        camera.SetTag(Camera::MAIN_CAMERA_TAG);
        camera.AddComponent<Camera>().SetBackgroundColor({0, 0, 0, 1});
        GameObject::Create("EventSystem").AddComponent<EventSystem>();
        Template* prefab = Resources::Load("ControlsPage");
        ASSERT_TRUE(prefab);
        ASSERT_TRUE(Instantiate(*prefab, nullptr));
        // The starts left pending by the instantiation and one whole frame run here, so a test
        // body finds the page open with its first row selected.
        world.RunPendingStarts();
        Frame();
    }

    void TearDown() override {
        // Stored options and the chosen locale are shared by the whole process; both are put back
        // so that the next test does not inherit them. The renderer goes before the window it was
        // created from.
        PlayerPrefs::DeleteKey(Settings::Options::KEY);
        LocalizationSettings::SetSelectedLocale(Locale{"en"});
        renderer.reset();
        window.reset();
    }

    void Frame() { world.Tick(1.0 / 60.0); }

    // Press and release each get a frame of their own. Without the release in between, three
    // presses of the same button in a row could not be told from one long hold.
    void PressPad(GamepadButton button) {
        input.QueueGamepadButton(button, true);
        Frame();
        input.QueueGamepadButton(button, false);
        Frame();
    }

    // The picture is saved only if QR_KEEP_PICTURES names a folder; a failed save does not fail
    // the test.
    Bitmap Draw(const char* keepAs) {
        renderer->Render();
        Bitmap picture = window->ReadPixels();
        if (const char* keep = std::getenv("QR_KEEP_PICTURES")) {
            std::string error;
            picture.SavePng(std::filesystem::path(keep) / keepAs, error);
        }
        return picture;
    }

    GameObject* Named(const std::string& name) {
        for (RectTransform* rect : world.FindObjectsOfType<RectTransform>())
            if (rect->gameObject().name() == name)
                return &rect->gameObject();
        return nullptr;
    }

    // Gives an empty name both without an event system and without a selection, so a comparison
    // fails with a readable message instead of following a null pointer.
    std::string Selected() const {
        GameObject* selected = EventSystem::current() ? EventSystem::current()->currentSelectedGameObject() : nullptr;
        return selected ? selected->name() : "";
    }

    /// The selection mark's colour, along the left edge of the selected element.
    int MarkPixelsBeside(const Bitmap& picture, const std::string& objectName) {
        GameObject* object = Named(objectName);
        if (!object) {
            // ASSERT_ macros need a function that returns void, so the failure is recorded by hand
            // and 0 returned.
            ADD_FAILURE() << "no " << objectName;
            return 0;
        }
        const Rect box = object->GetComponent<RectTransform>()->screenRect();
        // Pale yellow, brightened by the selection's tint.
        const auto mark = [](glm::u8vec4 p) { return p.r > 230 && p.g > 200 && p.b > 100 && p.b + 25 < p.r; };
        // Screen rectangles count y from the bottom, picture rows from the top: a box from y 500
        // to 540 covers rows 180 to 220. The strip counted is the 20 pixels just left of the box.
        // White text there does not count, as its blue is not more than 25 below its red.
        return Count(picture, mark, static_cast<int>(box.xMin()) - 20, HEIGHT - static_cast<int>(box.yMax()),
                     static_cast<int>(box.xMin()), HEIGHT - static_cast<int>(box.yMin()));
    }

    TestWorld world;
    // Must stay below the world: members are initialised in the order of declaration, and this one
    // is looked up in it.
    InputSystem& input{*world.Find<InputSystem>()};
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

} // namespace

TEST_F(ControlsPageRender, TheGamepadAloneWalksToAnOptionAndChangesItWithTheSelectionInSight) {
    EXPECT_EQ(Selected(), "KeyForward") << "the page opens on its first row";
    const Bitmap first = Draw("controls_page_en.png");
    EXPECT_GT(MarkPixelsBeside(first, "KeyForward"), 20) << "the selected row is marked";

    // Right along the top line: the second forward key, the gamepad's move stick, the first option.
    for (const char* expected : {"KeyForwardAlt", "PadMove", "InvertMouseY"}) {
        PressPad(GamepadButton::DpadRight);
        EXPECT_EQ(Selected(), expected);
    }
    // Read before the press as well, so that the value read after it shows a change.
    EXPECT_FALSE(Settings::ControlsOptions::Load().invertMouseY);
    PressPad(GamepadButton::South);
    EXPECT_TRUE(Settings::ControlsOptions::Load().invertMouseY) << "the south button switched the option on";
    GameObject* toggle = Named("InvertMouseY");
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->GetComponent<Toggle>()->isOn());

    // Down to the stick's speed: the d-pad's sideways steps move the slider, not the selection.
    PressPad(GamepadButton::DpadDown);
    PressPad(GamepadButton::DpadDown);
    PressPad(GamepadButton::DpadDown);
    EXPECT_EQ(Selected(), "StickSensitivity");
    PressPad(GamepadButton::DpadRight);
    EXPECT_EQ(Selected(), "StickSensitivity");
    EXPECT_GT(Settings::ControlsOptions::Load().stickSensitivity, Settings::ControlsOptions::DEFAULT_STICK_SENSITIVITY);

    const Bitmap changed = Draw("controls_page_changed_en.png");
    EXPECT_GT(MarkPixelsBeside(changed, "StickSensitivity"), 10);
    // This row was marked in the first picture, so zero here shows that the mark moved rather than
    // spread.
    EXPECT_EQ(MarkPixelsBeside(changed, "KeyForward"), 0) << "only the selected element is marked";

    LocalizationSettings::SetSelectedLocale(Locale{"ru"});
    Frame();
    const Bitmap russian = Draw("controls_page_ru.png");
    const auto light = [](glm::u8vec4 p) { return p.r + p.g + p.b > 450; };
    // The top eighth is rows 0 to 89. A pixel counts as light when its channels average above 150.
    EXPECT_GT(Count(russian, light, 0, 0, WIDTH, HEIGHT / 8), 200) << "the Russian title is drawn";

    // The east button goes back: the page closes.
    PressPad(GamepadButton::East);
    Frame();
    EXPECT_FALSE(world.FindObjectOfType<Settings::ControlsOptionsPage>());
}
