/*
 * Drives the controls options from storage, through the options page, to a live player, using
 * simulated keys, sticks, touches and clicks. The first fixture saves a ControlsOptions and then
 * loads a room, so a test compares how the player looks, walks or crouches under different stored
 * options. The page fixture builds on it: it enters a room with default options, puts the page in
 * the same world and works its rows, reading back both the shown text and what
 * ControlsOptions::Load returns. One plain test checks binding overrides on an input asset without
 * a room. The stored preferences are shared state, so they are cleared around each fixture test,
 * and input counts only once a tick has run.
 */
#include "../Player/PlayerWorld.h"

#include "Settings/ControlsOptions.h"
#include "Settings/ControlsOptionsBindingRow.h"
#include "Settings/ControlsOptionsBindings.h"
#include "Settings/ControlsOptionsPage.h"
#include "Settings/Options.h"
#include "data/Instantiate.h"
#include "data/PlayerPrefs.h"
#include "data/Resources.h"
#include "data/Template.h"
#include "input/InputActionAsset.h"
#include "ui/RectTransform.h"

#include "input/InputEvent.h"
#include "input/TouchPhase.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

using Settings::ControlsOptions;
using Settings::ControlsOptionsBindings;

namespace {

/// A room with a player whose controls options are set before it comes alive, as after the options page.
class ControlsOptionsTest : public PlayerWorld {
protected:
    // The room is not loaded here: options have to be in the preferences first, so each test picks
    // its own and calls EnterRoom, some of them several times.
    void SetUp() override { Engine::PlayerPrefs::DeleteKey(Settings::Options::KEY); }
    // Clearing again afterwards keeps the options a test saved from reaching whichever test runs
    // next in the same process.
    void TearDown() override { Engine::PlayerPrefs::DeleteKey(Settings::Options::KEY); }

    // Saving comes before loading because the player takes its options from the preferences as the
    // room comes alive. Returns false when the room does not load, so callers wrap it in
    // ASSERT_TRUE before touching the player.
    bool EnterRoom(const ControlsOptions& options) {
        options.Save();
        if (!LoadRoom())
            return false;
        Settle();
        return true;
    }

    /// The pitch change of one frame of mouse movement upwards, or of the right stick held up.
    float PitchChange(bool stick) {
        // The first tick is a run-up and only the second is measured. The stick keeps its position
        // once queued, while a mouse delta is queued again for the measured frame.
        if (stick)
            inputSystem.QueueGamepadStick(Engine::GamepadStick::Right, {0.0f, 0.6f});
        else
            inputSystem.QueuePointerDelta({0.0f, 100.0f});
        Tick();
        const float before = Pitch();
        if (!stick)
            inputSystem.QueuePointerDelta({0.0f, 100.0f});
        Tick();
        const float change = Pitch() - before;
        // Centring the stick does nothing for the mouse case, but without it a held stick would go
        // on turning the view in the next measurement.
        inputSystem.QueueGamepadStick(Engine::GamepadStick::Right, {0.0f, 0.0f});
        Tick(2);
        return change;
    }

    // Distance between the feet before and after holding the key for 30 ticks. The direction is
    // lost, so the result says whether the player walked, not which way.
    float WalkedWhileHeld(Engine::Key key) {
        const glm::vec3 start = Feet();
        inputSystem.QueueKey(key, true);
        Tick(30);
        inputSystem.QueueKey(key, false);
        // The ticks after the release let the player come to rest, so one key's leftover movement
        // is not counted for the next.
        Tick(30);
        return glm::length(Feet() - start);
    }

    /// The player's bindings with Move-up of the keyboard on `path`, as the page stores them.
    std::string BindingsWithForwardOn(const std::string& path) {
        // Needs a room to have been entered, since it starts from the player's own asset. Working
        // on a clone leaves the live bindings alone: the new path reaches the player only when the
        // returned text is saved and loaded.
        std::unique_ptr<Engine::InputActionAsset> actions = playerInput->actionsAsset()->Clone();
        Engine::InputActionMap& map = *actions->FindActionMap("Player");
        // Slot 0 is the first keyboard binding of the part, W by default. The arrow key sits in a
        // later slot and keeps its path.
        const int index =
            ControlsOptionsBindings::FindSlot(map, "Move", "up", ControlsOptionsBindings::KEYBOARD_MOUSE, 0);
        std::string error;
        EXPECT_GE(index, 0);
        EXPECT_TRUE(map.ApplyBindingOverride(static_cast<std::size_t>(index), path, error)) << error;
        return actions->SaveBindingOverridesAsJson();
    }
};

} // namespace

// Measures both devices with default options, then again for each combination of the two
// inversions. An inverted device must give the same change with the opposite sign, and the other
// must keep its sign, which shows that the two options do not leak into each other.
TEST_F(ControlsOptionsTest, InvertedLookTurnsTheOtherWayForMouseAndStickApart) {
    ASSERT_TRUE(EnterRoom({}));
    const float mouse = PitchChange(false);
    const float stick = PitchChange(true);
    // The baselines must be clearly away from zero: with a change of 0, the inverted and the
    // normal result would be equal and the cases below would prove nothing.
    ASSERT_GT(std::abs(mouse), 1.0f);
    ASSERT_GT(std::abs(stick), 0.5f);
    struct Case {
        bool invertMouse, invertStick;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "invert mouse " << c.invertMouse << ", stick " << c.invertStick);
        ControlsOptions options;
        options.invertMouseY = c.invertMouse;
        options.invertStickY = c.invertStick;
        ASSERT_TRUE(EnterRoom(options));
        EXPECT_NEAR(PitchChange(false), c.invertMouse ? -mouse : mouse, 1e-3f);
        EXPECT_NEAR(PitchChange(true), c.invertStick ? -stick : stick, 1e-2f);
    }
}

TEST_F(ControlsOptionsTest, AReboundKeyMovesThePlayerAndTheOldKeyNoLongerDoes) {
    ASSERT_TRUE(EnterRoom({}));
    EXPECT_GT(WalkedWhileHeld(Engine::Key::W), 0.5f) << "W walks before any rebinding";
    ControlsOptions options;
    options.bindings = BindingsWithForwardOn("<Keyboard>/i");
    ASSERT_TRUE(EnterRoom(options));
    EXPECT_LT(WalkedWhileHeld(Engine::Key::W), 0.01f) << "W no longer walks";
    EXPECT_GT(WalkedWhileHeld(Engine::Key::I), 0.5f) << "I walks instead";
    EXPECT_GT(WalkedWhileHeld(Engine::Key::UpArrow), 0.5f) << "the second binding of the part is untouched";
}

TEST_F(ControlsOptionsTest, TheStickDeadZoneDecidesWhenASmallPushMoves) {
    struct Case {
        float deadZone;
        float push;
        bool moves;
    };
    // A push of 0.3 passes a dead zone of 0.125 but not one of 0.4. The third case pushes 0.5
    // against 0.4, so a wide dead zone is shown to hold back small pushes without silencing the
    // stick.
    for (const Case c : {Case{0.125f, 0.3f, true}, Case{0.4f, 0.3f, false}, Case{0.4f, 0.5f, true}}) {
        SCOPED_TRACE(::testing::Message() << "dead zone " << c.deadZone << ", push " << c.push);
        ControlsOptions options;
        options.stickDeadZone = c.deadZone;
        ASSERT_TRUE(EnterRoom(options));
        inputSystem.QueueGamepadStick(Engine::GamepadStick::Left, {0.0f, c.push});
        Tick(2);
        // The check reads the move value the player's input holds, not the distance walked, so
        // acceleration and collisions play no part in it.
        EXPECT_EQ(glm::length(input->move) > 0.0f, c.moves);
        inputSystem.QueueGamepadStick(Engine::GamepadStick::Left, {0.0f, 0.0f});
        Tick();
    }
}

TEST_F(ControlsOptionsTest, CrouchTogglesOnEachPressOrFollowsTheHeldButton) {
    struct Case {
        bool hold;
        bool crouchedWhileHeld, crouchedAfterRelease, crouchedAfterSecondPress;
    };
    // Toggle: press crouches, release changes nothing, the second press stands up. Hold: press
    // crouches, release stands up, the second press crouches again. The two modes agree on the
    // first press and differ at both later steps.
    for (const Case c : {Case{false, true, true, false}, Case{true, true, false, true}}) {
        SCOPED_TRACE(c.hold ? "hold" : "toggle");
        ControlsOptions options;
        options.crouchHold = c.hold;
        ASSERT_TRUE(EnterRoom(options));
        inputSystem.QueueKey(Engine::Key::C, true);
        Tick(3);
        EXPECT_EQ(height->isSit(), c.crouchedWhileHeld);
        inputSystem.QueueKey(Engine::Key::C, false);
        Tick(3);
        EXPECT_EQ(height->isSit(), c.crouchedAfterRelease);
        inputSystem.QueueKey(Engine::Key::C, true);
        Tick(3);
        EXPECT_EQ(height->isSit(), c.crouchedAfterSecondPress);
        // The key is let go before the next case, so the next room does not start with crouch
        // already held.
        inputSystem.QueueKey(Engine::Key::C, false);
        Tick(3);
    }
}

// Covers a round trip through the preferences first, then two values written past ControlsOptions
// that it has to cope with when loading.
TEST_F(ControlsOptionsTest, StoredOptionsReadBackAndBadOnesFallBackOrClamp) {
    ControlsOptions stored;
    stored.invertStickY = true;
    stored.stickSensitivity = 3.0f;
    stored.crouchHold = true;
    stored.bindings = R"({"bindings":[]})";
    stored.Save();
    const ControlsOptions read = ControlsOptions::Load();
    EXPECT_TRUE(read.invertStickY);
    EXPECT_FALSE(read.invertMouseY);
    EXPECT_FLOAT_EQ(read.stickSensitivity, 3.0f);
    EXPECT_TRUE(read.crouchHold);
    EXPECT_EQ(read.bindings, stored.bindings);

    // Written through Options directly, so nothing corrects the values on the way in. The dead
    // zone of 9 is cut to the maximum on loading, and a text where a yes-or-no value belongs reads
    // as the default, false.
    Settings::Options::SetFloat(ControlsOptions::STICK_DEAD_ZONE, 9.0f);
    Settings::Options::SetString(ControlsOptions::INVERT_MOUSE_Y, "yes");
    EXPECT_FLOAT_EQ(ControlsOptions::Load().stickDeadZone, ControlsOptions::MAX_STICK_DEAD_ZONE);
    EXPECT_FALSE(ControlsOptions::Load().invertMouseY);
}

// --- the page ---------------------------------------------------------------------------------------------------

namespace {

// The page and a live player share one world here, so a test can change a row and see at once what
// the player does with it.
class ControlsPageTest : public ControlsOptionsTest {
protected:
    void SetUp() override {
        ControlsOptionsTest::SetUp();
        // Default options are saved before the page is made, so its rows start from the default
        // bindings.
        ASSERT_TRUE(EnterRoom({}));
        Engine::Template* prefab = Engine::Resources::Load("ControlsPage");
        ASSERT_TRUE(prefab);
        Engine::GameObject* made = Engine::Instantiate(*prefab, nullptr);
        ASSERT_TRUE(made);
        // The page was made after the room settled, so its pending starts are run by hand before a
        // test reads a row or starts a rebind.
        world.RunPendingStarts();
        page = made->GetComponent<Settings::ControlsOptionsPage>();
        ASSERT_TRUE(page);
    }

    // Finds a row by the name of its object. It returns a reference and so cannot report a miss by
    // null; an unknown name throws, which ends that test as a failure instead of crashing it.
    Settings::ControlsOptionsBindingRow& Row(const std::string& name) {
        for (auto* row : world.FindObjectsOfType<Settings::ControlsOptionsBindingRow>())
            if (row->gameObject().name() == name)
                return *row;
        throw std::runtime_error("no row " + name);
    }

    // What the player reads on the row, such as "Space" or "Right stick", and not the binding path
    // behind it.
    std::string Shown(const std::string& row) { return Row(row).controlText()->text(); }

    // Looks among inactive objects too, because the notice is switched off while nothing clashes.
    // A hidden notice is an ordinary false; a page without one is recorded as a failure.
    bool Notice() {
        for (auto* rect : world.FindObjectsOfType<Engine::RectTransform>(true))
            if (rect->gameObject().name() == "ConflictNotice")
                return rect->gameObject().activeInHierarchy();
        ADD_FAILURE() << "no conflict notice";
        return false;
    }

    // Down and up go into separate ticks, so the page sees the press in one frame and the release
    // in the next.
    void Press(Engine::Key key) {
        inputSystem.QueueKey(key, true);
        Tick();
        inputSystem.QueueKey(key, false);
        Tick();
    }

    Settings::ControlsOptionsPage* page = nullptr;
};

} // namespace

// Jump is moved onto W, which Forward already holds. The clash is allowed and only marked: Jump
// really takes W, and both rows show the mark while an uninvolved one stays clear.
TEST_F(ControlsPageTest, AClashIsMarkedOnBothRowsAndResetBringsTheDefaultsBack) {
    EXPECT_EQ(Shown("KeyJump"), "Space");
    EXPECT_EQ(Shown("KeyForward"), "W");
    page->StartRebind(Row("KeyJump"));
    EXPECT_TRUE(page->Waiting());
    Press(Engine::Key::W);
    EXPECT_FALSE(page->Waiting());
    EXPECT_EQ(Shown("KeyJump"), "W");
    EXPECT_TRUE(Row("KeyJump").ConflictShown());
    EXPECT_TRUE(Row("KeyForward").ConflictShown());
    EXPECT_FALSE(Row("KeyUse").ConflictShown());
    EXPECT_TRUE(Notice()) << "the page says what the marks mean";
    // Loads the options afresh while the page is still open, so the new path can only have come
    // from the preferences.
    EXPECT_NE(ControlsOptions::Load().bindings.find("<Keyboard>/w"), std::string::npos) << "stored at once";

    page->ResetToDefaults();
    EXPECT_EQ(Shown("KeyJump"), "Space");
    EXPECT_FALSE(Row("KeyJump").ConflictShown());
    EXPECT_FALSE(Row("KeyForward").ConflictShown());
    EXPECT_FALSE(Notice());
    // After a reset the stored text names no keyboard path at all: defaults are kept as the
    // absence of overrides, not written out.
    EXPECT_EQ(ControlsOptions::Load().bindings.find("<Keyboard>"), std::string::npos);
}

// Escape has two meanings on the page. While a row waits for a control it cancels the wait and is
// not itself bound; otherwise it closes the page.
TEST_F(ControlsPageTest, EscapeStopsWaitingAndKeepsTheOldKeyThenGoesBack) {
    page->StartRebind(Row("KeyUse"));
    Press(Engine::Key::Escape);
    EXPECT_FALSE(page->Waiting());
    EXPECT_EQ(Shown("KeyUse"), "F");
    EXPECT_TRUE(ControlsOptions::Load().bindings.find("<Keyboard>") == std::string::npos);
    ASSERT_TRUE(world.FindObjectOfType<Settings::ControlsOptionsPage>()) << "the first Escape only stops waiting";
    Press(Engine::Key::Escape);
    EXPECT_FALSE(world.FindObjectOfType<Settings::ControlsOptionsPage>()) << "the next goes back";
}

TEST_F(ControlsPageTest, GamepadRowsTakeGamepadButtonsAndSticksOnly) {
    page->StartRebind(Row("PadCrouch"));
    // The ignored key must leave the row waiting, not cancel it, since the button press below
    // completes this same rebind.
    Press(Engine::Key::K);
    EXPECT_TRUE(page->Waiting()) << "a key does not bind a gamepad row";
    inputSystem.QueueGamepadButton(Engine::GamepadButton::West, true);
    Tick();
    inputSystem.QueueGamepadButton(Engine::GamepadButton::West, false);
    Tick();
    EXPECT_FALSE(page->Waiting());
    EXPECT_NE(ControlsOptions::Load().bindings.find("<Gamepad>/buttonWest"), std::string::npos);

    page->StartRebind(Row("PadMove"));
    // A stick is taken as a whole: pushing it up by 0.9 binds the right stick, not one direction
    // of it. It is centred again so that the push does not linger.
    inputSystem.QueueGamepadStick(Engine::GamepadStick::Right, {0.0f, 0.9f});
    Tick();
    inputSystem.QueueGamepadStick(Engine::GamepadStick::Right, {0.0f, 0.0f});
    Tick();
    EXPECT_EQ(Shown("PadMove"), "Right stick");
    EXPECT_TRUE(Row("PadMove").ConflictShown()) << "move and look on one stick clash";
}

// The journal's open and close is a row like the others: it shows the defaults, its keys clash with any other
// action's, and the mark goes on both rows of a clash.
TEST_F(ControlsPageTest, TheJournalRowsShowTheirControlsAndAClashWithThemIsMarkedOnBothRows) {
    // These defaults are what the cases below clash with, so a changed default needs the table
    // changed as well.
    EXPECT_EQ(Shown("KeyJournal"), "J");
    EXPECT_EQ(Shown("KeyJournalAlt"), "Tab");
    EXPECT_EQ(Shown("PadJournal"), "Select");
    EXPECT_FALSE(Notice()) << "the default bindings clash nowhere";

    using Control = std::variant<Engine::Key, Engine::GamepadButton>;
    // One rebind: the row to change, the key or button it is given, and the rows that must then
    // carry the mark. The variant lets keyboard and gamepad rows share the loop.
    struct Case {
        const char* rebound;
        Control control;
        std::vector<std::string> marked;
    };
    const Case cases[] = {
        {"KeyUse", Engine::Key::J, {"KeyUse", "KeyJournal"}},
        {"KeyJournalAlt", Engine::Key::F, {"KeyJournalAlt", "KeyUse"}},
        {"KeyJump", Engine::Key::Tab, {"KeyJump", "KeyJournalAlt"}},
        {"PadJournal", Engine::GamepadButton::North, {"PadJournal", "PadUse"}},
    };
    // Rows outside a case's marked list are checked too. When Use moves to J, for instance, Use
    // and Journal are marked while Jump, the Tab row and both gamepad rows must stay clear.
    const std::vector<std::string> rows{"KeyUse", "KeyJump", "KeyJournal", "KeyJournalAlt", "PadUse", "PadJournal"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rebound);
        page->StartRebind(Row(c.rebound));
        if (const auto* key = std::get_if<Engine::Key>(&c.control)) {
            Press(*key);
        } else {
            inputSystem.QueueGamepadButton(std::get<Engine::GamepadButton>(c.control), true);
            Tick();
            inputSystem.QueueGamepadButton(std::get<Engine::GamepadButton>(c.control), false);
            Tick();
        }
        ASSERT_FALSE(page->Waiting());
        for (const std::string& row : rows) {
            const bool marked = std::find(c.marked.begin(), c.marked.end(), row) != c.marked.end();
            EXPECT_EQ(Row(row).ConflictShown(), marked) << row;
        }
        EXPECT_TRUE(Notice());
        // Each case relies on the defaults. Had Use been left on J by the first case, giving F to
        // the Tab row in the second would clash with nothing.
        page->ResetToDefaults();
    }
}

// Every row stands clear of the labels, the other rows, the conflict notice and the buttons on the smallest screen,
// so a mark or a name is never drawn under another element.
TEST_F(ControlsPageTest, NoRowCoversAnotherElementOfThePageAt720p) {
    // The screen size is changed before the tick, so the rectangles read below belong to 1280 ×
    // 720.
    Engine::Canvas::SetScreenSize(1280, 720);
    Tick();
    struct Element {
        std::string name;
        Engine::Rect box;
        bool row;
    };
    // Collects the page's direct children that have a rectangle; anything nested deeper is covered
    // only through its parent's box. Children with a binding row component are flagged, as they
    // are the ones compared.
    std::vector<Element> elements;
    const Engine::Transform& root = page->transform();
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        const Engine::GameObject& child = root.GetChild(i).gameObject();
        if (const auto* rect = child.GetComponent<Engine::RectTransform>())
            elements.push_back({child.name(), rect->screenRect(),
                                child.GetComponent<Settings::ControlsOptionsBindingRow>() != nullptr});
    }
    // The comparisons are strict, so boxes that only share an edge do not overlap: one ending at y
    // 40 and another starting at 40 pass.
    auto overlap = [](const Engine::Rect& a, const Engine::Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
    };
    for (const Element& row : elements) {
        if (!row.row)
            continue;
        EXPECT_TRUE(row.box.xMin() >= 0.0f && row.box.yMin() >= 0.0f && row.box.xMax() <= 1280.0f &&
                    row.box.yMax() <= 720.0f)
            << row.name << " leaves the screen";
        // A row is told from itself by address, which holds because the vector no longer grows.
        // Two elements that are both not rows are never compared with each other.
        for (const Element& other : elements)
            EXPECT_TRUE(&other == &row || !overlap(row.box, other.box)) << row.name << " covers " << other.name;
    }
}

// --- the overrides' own form ------------------------------------------------------------------------------------

TEST(BindingOverrides, SurviveTheirTextAndACloneAndSkipWhatNoLongerFits) {
    // A one-binding asset is enough here: overrides are a matter of the asset alone, with no
    // player, page or preferences.
    std::string error;
    auto asset = Engine::InputActionAsset::FromJson(R"json({"maps": [{"name": "Player", "actions": [
        {"name": "Jump", "type": "Button"}], "bindings": [
        {"id": "jump-key", "path": "<Keyboard>/space", "action": "Jump", "groups": "KeyboardMouse"}]}]})json",
                                                    "input/test.json", error);
    ASSERT_TRUE(asset) << error;
    Engine::InputActionMap& map = *asset->FindActionMap("Player");
    ASSERT_TRUE(map.ApplyBindingOverride(0, "<Keyboard>/e", error)) << error;
    EXPECT_FALSE(map.ApplyBindingOverride(0, "<Keyboard>/noSuchKey", error));
    EXPECT_EQ(map.bindings()[0].effectivePath(), "<Keyboard>/e") << "a bad path leaves the binding as it was";
    // A clone carries the override along, which is why the fresh asset below has to be stripped
    // before it can show that loading works.
    EXPECT_EQ(asset->Clone()->FindActionMap("Player")->bindings()[0].effectivePath(), "<Keyboard>/e");

    const std::string text = asset->SaveBindingOverridesAsJson();
    auto fresh = asset->Clone();
    // Without this the clone would already be on E, and the check after loading would pass even if
    // the text had not been read.
    fresh->RemoveAllBindingOverrides();
    std::string problems;
    EXPECT_TRUE(fresh->LoadBindingOverridesFromJson(text, problems)) << problems;
    EXPECT_EQ(fresh->FindActionMap("Player")->bindings()[0].effectivePath(), "<Keyboard>/e");

    // An id that matches no binding makes the load return false and is named in the problems text,
    // so a caller can report what was dropped.
    EXPECT_FALSE(
        fresh->LoadBindingOverridesFromJson(R"({"bindings":[{"id":"gone","path":"<Keyboard>/q"}]})", problems));
    EXPECT_NE(problems.find("gone"), std::string::npos);
    EXPECT_FALSE(fresh->LoadBindingOverridesFromJson("not json", problems));
    // After these two loads the earlier override to E is gone as well, and the binding is back on
    // the path from its asset.
    EXPECT_EQ(fresh->FindActionMap("Player")->bindings()[0].effectivePath(), "<Keyboard>/space") << "defaults";
}

// No room is entered again in this test, so the change has to reach the controller and the
// bindings of the player that was already there.
TEST_F(ControlsPageTest, ChangesReachThePlayerAlreadyInTheLevelAtOnce) {
    page->SetCrouchHold(true);
    EXPECT_TRUE(controller->CrouchHold);
    page->StartRebind(Row("KeyForward"));
    Press(Engine::Key::I);
    Press(Engine::Key::Escape);
    ASSERT_FALSE(world.FindObjectOfType<Settings::ControlsOptionsPage>());
    EXPECT_LT(WalkedWhileHeld(Engine::Key::W), 0.01f);
    EXPECT_GT(WalkedWhileHeld(Engine::Key::I), 0.5f);
}

// Both ways out must leave the row as it was. The tap is no key for Jump, and the click must not
// be stored as a mouse binding for the gamepad row.
TEST_F(ControlsPageTest, ATapStopsWaitingForAKeyAndAClickStopsWaitingForAGamepadButton) {
    page->StartRebind(Row("KeyJump"));
    inputSystem.QueueTouch(0, Engine::TouchPhase::Began, {100.0f, 100.0f});
    Tick();
    inputSystem.QueueTouch(0, Engine::TouchPhase::Ended, {100.0f, 100.0f});
    Tick();
    EXPECT_FALSE(page->Waiting());
    EXPECT_EQ(Shown("KeyJump"), "Space");

    page->StartRebind(Row("PadJump"));
    // The pointer event is built by hand and pushed as it is, a press at a fixed point with no
    // release after it.
    inputSystem.Push([] {
        Engine::InputEvent down;
        down.Type = Engine::InputEventType::PointerDown;
        down.Position = {100.0f, 100.0f};
        return down;
    }());
    Tick();
    EXPECT_FALSE(page->Waiting());
    EXPECT_EQ(ControlsOptions::Load().bindings.find("<Mouse>"), std::string::npos);
}

TEST_F(ControlsOptionsTest, StoredBindingsSurviveARestart) {
    // The process id in the folder name keeps test processes running side by side out of each
    // other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quietrooms-controls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Engine::PlayerPrefs::Load(folder);
    ControlsOptions stored;
    stored.invertMouseY = true;
    // The id need not belong to a real binding: no room is entered, and only the text itself is
    // compared after the round trip.
    stored.bindings = R"({"bindings":[{"action":"Player/Jump","id":"x","path":"<Keyboard>/e"}]})";
    stored.Save();
    Engine::PlayerPrefs::Unload();

    // Unloading and loading the same folder stands for the restart, so what is read next has to
    // come from the files on disk.
    Engine::PlayerPrefs::Load(folder);
    const ControlsOptions read = ControlsOptions::Load();
    EXPECT_TRUE(read.invertMouseY);
    EXPECT_EQ(read.bindings, stored.bindings);
    Engine::PlayerPrefs::Unload();
    std::filesystem::remove_all(folder);
}

// Bindings a player stored before the journal had an action are named by the ids they had then; they still load.
TEST_F(ControlsOptionsTest, BindingsStoredBeforeTheJournalActionStillLoad) {
    // Overrides find their bindings by id, so these two must stay the ids in the game's input
    // asset. Changing them there would cut players off from the bindings they have stored.
    constexpr const char* JUMP_KEY = "09b2d055-4a47-5034-8ad0-5925009107d6";
    constexpr const char* USE_BUTTON = "c10b02fa-26b7-5b34-b6ea-b73215724283";
    ControlsOptions stored;
    // In the format string a doubled brace prints one brace, and the single pair in each line
    // takes an id.
    stored.bindings = fmt::format(R"({{"bindings":[{{"action":"Player/Jump","id":"{}","path":"<Keyboard>/e"}},)"
                                  R"({{"action":"Player/Use","id":"{}","path":"<Gamepad>/buttonWest"}}]}})",
                                  JUMP_KEY, USE_BUTTON);
    ASSERT_TRUE(EnterRoom(stored));
    EXPECT_FALSE(log.HasWarning("skipped"));
    const Engine::InputActionMap& map = *playerInput->actions()->FindActionMap("Player");
    EXPECT_EQ(map.bindings()[static_cast<std::size_t>(map.FindBindingIndex(JUMP_KEY))].effectivePath(), "<Keyboard>/e");
    EXPECT_EQ(map.bindings()[static_cast<std::size_t>(map.FindBindingIndex(USE_BUTTON))].effectivePath(),
              "<Gamepad>/buttonWest");
    // The stored text says nothing about the journal, so its action must keep its three default
    // controls. The comparison also fixes their order.
    std::vector<std::string> journal;
    for (const Engine::InputBinding* binding : map.FindAction("Journal", true)->bindings())
        journal.push_back(binding->effectivePath());
    EXPECT_EQ(journal, (std::vector<std::string>{"<Keyboard>/j", "<Keyboard>/tab", "<Gamepad>/select"}));
}
