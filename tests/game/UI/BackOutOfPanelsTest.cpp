/*
 * Opens the pause, an inspected item and the code lock in a real level and leaves each by keyboard
 * and by gamepad. Escape also opens the pause, so the tests watch that a press which closes a
 * panel does not open the pause as well. Input goes in as queued device events, and the outcome is
 * read from the objects in the scene. Both back controls are tried in one level, so each round has
 * to end with everything closed.
 */
#include "Logic/Interactive/Item.h"
#include "UI/CodeLockPanel.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "input/InputSystem.h"
#include "support/RealGame.h"

#include <functional>
#include <string>
#include <variant>

using Engine::GamepadButton;
using Engine::Key;

namespace {

using Control = std::variant<Key, GamepadButton>;

/// The first level of a new game, where each panel the player can open is left again with Escape or the
/// gamepad's east button, and only that panel closes.
class BackOutOfPanels : public RealGame {
protected:
    void SetUp() override {
        RealGame::SetUp();
        StartGame();
        WaitForScene("Menu");
        ASSERT_TRUE(Click("NewGameButton"));
        WaitForScene("Room_1");
    }

    void Press(Control control) {
        // get_if gives null when the control holds a gamepad button, which picks the device to
        // feed.
        if (const Key* key = std::get_if<Key>(&control)) {
            Input().QueueKey(*key, true);
            Ticks(1);
            Input().QueueKey(*key, false);
        } else {
            Input().QueueGamepadButton(std::get<GamepadButton>(control), true);
            Ticks(1);
            Input().QueueGamepadButton(std::get<GamepadButton>(control), false);
        }
        // Leaves time for the release to be taken in and for the panels to react before a test
        // looks.
        Ticks(2);
    }

    // Hidden objects are searched as well. An object also counts as not shown when only one of its
    // parents is switched off.
    bool Shown(const std::string& name) const {
        for (Engine::Transform* object : world->FindObjectsOfType<Engine::Transform>(true))
            if (object->gameObject().name() == name)
                return object->gameObject().activeInHierarchy();
        ADD_FAILURE() << "no " << name;
        return false;
    }

    bool Paused() { return Shown("PausePanel"); }
};

const Control BACK_CONTROLS[] = {Key::Escape, GamepadButton::East};

const char* NameOf(Control control) {
    return std::holds_alternative<Key>(control) ? "Escape" : "east button";
}

} // namespace

TEST_F(BackOutOfPanels, ThePauseOpensWithEscapeOrStartAndClosesWithEscapeOrTheEastButton) {
    // Two ways to open and two to close make four rounds; the time scale must go to 0 and back to
    // 1 in each.
    for (const Control open : {Control(Key::Escape), Control(GamepadButton::Start)})
        for (const Control back : BACK_CONTROLS) {
            SCOPED_TRACE(NameOf(back));
            Press(open);
            ASSERT_TRUE(Paused());
            EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
            Press(back);
            EXPECT_FALSE(Paused());
            EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
        }
}

TEST_F(BackOutOfPanels, AnInspectedItemIsPutBackWithoutOpeningThePause) {
    auto* item = world->FindObjectOfType<Logic::Interactive::Item>();
    ASSERT_TRUE(item) << "the level has an item";
    for (const Control back : BACK_CONTROLS) {
        SCOPED_TRACE(NameOf(back));
        item->Select();
        Ticks(1);
        ASSERT_TRUE(Shown("InspectionView"));
        Press(back);
        EXPECT_FALSE(Shown("InspectionView"));
        EXPECT_FALSE(Paused()) << "the back press only ends the inspection";
        // This press shows that Escape opens the pause again after the inspection; the last one
        // closes it so that the next round starts in play.
        Press(Key::Escape);
        EXPECT_TRUE(Paused()) << "the player's own shortcuts are back";
        Press(Key::Escape);
    }
}

TEST_F(BackOutOfPanels, TheCodeLockClosesWithoutOpeningThePause) {
    UI::CodeLockPanel* lock = nullptr;
    // Closed panels are included, and the last one found is used.
    for (UI::CodeLockPanel* panel : world->FindObjectsOfType<UI::CodeLockPanel>(true))
        lock = panel;
    ASSERT_TRUE(lock) << "the level has a code lock";
    for (const Control back : BACK_CONTROLS) {
        SCOPED_TRACE(NameOf(back));
        lock->Open();
        // The frame in between keeps the opening and the back press apart.
        Ticks(1);
        ASSERT_TRUE(lock->IsOpen());
        Press(back);
        EXPECT_FALSE(lock->IsOpen());
        EXPECT_FALSE(Paused());
    }
}
