/*
 * Checks that a ButtonShortcut presses its Button from the keyboard or the gamepad. SetUp builds a
 * scene from JSON and counts the button's clicks; the tests queue device changes, run frames and
 * read the count.
 */
#include "InputTestWorld.h"
#include "core/GameObject.h"
#include "data/EngineTypes.h"
#include "data/JsonDocument.h"
#include "data/SceneFiles.h"
#include "data/TypeRegistry.h"
#include "input/InputTypes.h"
#include "ui/Button.h"
#include "ui/UiTypes.h"

using namespace Engine;

namespace {

// A pause button with its hot keys, as a level designer writes it.
constexpr const char* SHORTCUT_SCENE = R"({"objects": [
  {"id": "pause", "name": "PauseButton", "components": [
    {"type": "Button"},
    {"type": "ButtonShortcut", "button": "#pause/Button", "key": "escape", "gamepadButton": "start"}]}
]})";

class Shortcuts : public InputTestWorld {
protected:
    int presses = 0;
    Button* button = nullptr;

    void SetUp() override {
        // The types have to be registered before the scene is built, since the file refers to its
        // components by type name.
        RegisterEngineTypes(TypeRegistry::Instance());
        RegisterUiTypes(TypeRegistry::Instance());
        RegisterInputTypes(TypeRegistry::Instance());
        std::string error;
        auto document = JsonDocument::Parse(SHORTCUT_SCENE, "scenes/Shortcut.json", error);
        ASSERT_TRUE(document) << error;
        // The document is captured by value, because the builder stays with the world after SetUp
        // returns.
        world.SetSceneBuilder([document](Scene& scene) { return SceneFiles::Build(scene, *document); });
        ASSERT_TRUE(world.LoadSceneNow("Shortcut"));
        button = world.FindObjectOfType<Button>();
        button->onClick().AddListener([this] { ++presses; });
        Tick();
    }

    // Runs a frame per change, so a press and its release are never seen together.
    void Key(bool down) {
        inputSystem.QueueKey(Engine::Key::Escape, down);
        Tick();
    }
};

} // namespace

TEST_F(Shortcuts, EachNewPressOfTheKeyOrTheGamepadButtonPressesTheButtonOnce) {
    Key(true);
    Tick(5); // held: still one press
    Key(false);
    Key(true);
    Key(false);
    inputSystem.QueueGamepadButton(Engine::GamepadButton::Start, true);
    Tick();
    // Two presses of the key and one of the gamepad button.
    EXPECT_EQ(presses, 3);
}

TEST_F(Shortcuts, AnInactiveOrNonInteractableButtonIsNotPressed) {
    button->SetInteractable(false);
    Key(true);
    // Released before the button is interactable again, so the next press is a new one.
    Key(false);
    button->SetInteractable(true);
    button->gameObject().SetActive(false);
    Key(true);
    EXPECT_EQ(presses, 0);
}

TEST_F(Shortcuts, AKeyAlreadyHeldWhenTheShortcutComesOnDoesNotPressIt) {
    button->gameObject().SetActive(false);
    Key(true);
    button->gameObject().SetActive(true);
    Tick(3);
    EXPECT_EQ(presses, 0);
    // Only after a release does the key count as newly pressed.
    Key(false);
    Key(true);
    EXPECT_EQ(presses, 1);
}
