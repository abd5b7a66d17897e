/*
 * Plays the journal as a user would and checks what it shows. Tests feed keys, gamepad buttons,
 * wheel, pointer or touch input into the player's interface, or change the note and quest services
 * directly, then read the result back from objects found by name. The base fixture supplies the
 * player, the input system, the services and the log, and the fixtures here add saved bindings, a
 * misnamed action or a long list of notes. Notes and quests made by hand are passed on as raw
 * pointers, so the test or fixture keeps owning them while the journal uses them.
 */
#include "game/UI/PlayerInterfaceWorld.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "Journal/NotesViewer.h"
#include "Player/FirstPersonController.h"
#include "Settings/ControlsOptionsBindingRow.h"
#include "Settings/ControlsOptionsPage.h"
#include "Settings/Options.h"
#include "StaticData/NoteData.h"
#include "StaticData/NoteList.h"
#include "StaticData/QuestData.h"
#include "StaticData/QuestList.h"
#include "UI/JournalPanel.h"
#include "UI/ScrollingList.h"
#include "UI/ScrollingText.h"
#include "UI/SelectionHighlight.h"
#include "data/AssetDatabase.h"
#include "data/PlayerPrefs.h"
#include "input/ButtonShortcut.h"
#include "localization/LocalizeStringEvent.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/RectTransform.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

using Engine::GamepadButton;
using Engine::Key;

namespace {

class JournalTest : public PlayerInterfaceWorld {
protected:
    // Looked up from the current player on each call, so it still finds the right panel after a
    // test has replaced the player. The true argument includes inactive objects, since the journal
    // is hidden for much of a test.
    UI::JournalPanel& Journal() { return *player->GetComponentInChildren<UI::JournalPanel>(true); }
    StaticData::NoteData* Note(int id) {
        return Engine::AssetDatabase::Load<StaticData::NoteData>("data/notes.json#" + std::to_string(id));
    }
    // A running count held by the cursor, so tests compare it with a value read earlier rather
    // than with zero.
    int Releases() { return inputSystem.cursor().releases(); }

    /// The journal entries listed on a page: the name key each button's label shows.
    std::vector<std::string> Entries(const std::string& list) {
        std::vector<std::string> keys;
        for (Engine::GameObject* button : ActiveChildren(Find(list)))
            keys.push_back(button->GetComponentInChildren<Engine::LocalizeStringEvent>(true)->tableEntryReference());
        return keys;
    }
    std::vector<std::string> StatePictures() {
        std::vector<std::string> sprites;
        for (Engine::GameObject* button : ActiveChildren(Find("QuestList")))
            sprites.push_back(button->GetComponentInChildren<Engine::Image>(true)->sprite());
        return sprites;
    }
    // Presses the button component directly, with no pointer position or hit test involved. An
    // index past the last active entry throws from at() and fails the test.
    void ClickEntry(const std::string& list, std::size_t index) {
        ActiveChildren(Find(list)).at(index)->GetComponent<Engine::Button>()->Press();
    }

    // The description reuses the name key, so the callers pass keys borrowed from existing notes
    // or quests. The caller owns the result and has to keep it alive while a service holds the raw
    // pointer.
    static std::unique_ptr<StaticData::QuestData> Quest(int id, const std::string& nameKey) {
        auto quest = std::make_unique<StaticData::QuestData>();
        quest->Id = id;
        quest->NameKey = nameKey;
        quest->DescriptionKey = nameKey;
        return quest;
    }

    const std::string ACTIVE = "sprites/ui/quest_active.png";
    const std::string DONE = "sprites/ui/quest_done.png";
};

using Control = std::variant<Key, GamepadButton>;

} // namespace

TEST_F(JournalTest, EachKeyOpensItPausedWithThePointerFreeAndEachCloserRestoresThePlay) {
    struct Case {
        const char* what;
        Control open;
        Control close;
    };
    // The closing control need not be the one that opened the journal: J opens it and the
    // gamepad's select closes it in the last case.
    const Case cases[] = {
        {"J, then Escape", Key::J, Key::Escape},
        {"Tab, then Tab", Key::Tab, Key::Tab},
        {"select, then the east button", GamepadButton::Select, GamepadButton::East},
        {"J, then select", Key::J, GamepadButton::Select},
    };
    // The generic lambda lets the compiler pick the Press overload for whichever type the variant
    // holds, a key or a gamepad button.
    auto press = [this](const Control& control) { std::visit([this](auto c) { Press(c); }, control); };
    auto* pauseShortcut = Find("PauseButton").GetComponent<Engine::ButtonShortcut>();
    // Read once before the loop, so a release left over from one case would also show up in the
    // cases after it.
    const int releases = Releases();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Half speed instead of the usual 1, so that restoring the earlier scale can be told apart
        // from simply resetting it to 1.
        Engine::Time::SetTimeScale(0.5f);
        press(c.open);
        ASSERT_TRUE(Journal().IsOpen());
        EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
        EXPECT_EQ(Releases(), releases + 1) << "the pointer is free while the journal is open";
        EXPECT_FALSE(controller->enabled()) << "the player stands while reading";
        EXPECT_FALSE(pauseShortcut->enabled()) << "Escape answers the journal alone";
        EXPECT_FALSE(Journal().ShowingQuests()) << "it opens on the notes";

        press(c.close);
        EXPECT_FALSE(Journal().IsOpen());
        EXPECT_EQ(Engine::Time::timeScale(), 0.5f) << "the time scale from before comes back";
        EXPECT_EQ(Releases(), releases);
        EXPECT_TRUE(controller->enabled());
        EXPECT_TRUE(pauseShortcut->enabled());
        EXPECT_FALSE(Shown("PausePanel")) << "the Escape that closed the journal does not pause";
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

namespace {

/// The journal with the controls page opened over the level, the page's bindings cleared before and after.
class ReboundJournal : public JournalTest {
protected:
    // The stored options go before the base SetUp, so that nothing made there can pick up bindings
    // left by an earlier run.
    void SetUp() override {
        Engine::PlayerPrefs::DeleteKey(Settings::Options::KEY);
        JournalTest::SetUp();
    }
    // Runs in the opposite order to SetUp: the key is deleted last, so options written while the
    // base tears down do not survive into the next test.
    void TearDown() override {
        JournalTest::TearDown();
        Engine::PlayerPrefs::DeleteKey(Settings::Options::KEY);
    }

    // Makes a fresh page without a parent on each call. The pending starts are run here because no
    // frame passes before the caller begins to use the page's rows.
    Settings::ControlsOptionsPage& OpenControlsPage() {
        Engine::GameObject* made = Engine::Instantiate(*Engine::Resources::Load("ControlsPage"), nullptr);
        world.RunPendingStarts();
        return *made->GetComponent<Settings::ControlsOptionsPage>();
    }
    // Finds a row by the name of its game object. It returns a reference and so has no null to
    // give back; an unknown name throws, which fails the test with that name in the message.
    static Settings::ControlsOptionsBindingRow& Row(Settings::ControlsOptionsPage& page, const std::string& name) {
        std::vector<Settings::ControlsOptionsBindingRow*> rows;
        page.gameObject().GetComponentsInChildren(rows);
        for (Settings::ControlsOptionsBindingRow* row : rows)
            if (row->gameObject().name() == name)
                return *row;
        throw std::runtime_error("no row " + name);
    }
    // Goes through the page as a player does: start waiting on the row, press the new control, go
    // back. The control pressed while the page waits becomes the binding, and Waiting turning
    // false shows that it was taken. The ASSERT leaves only this helper, not the test that called
    // it.
    void Rebind(const std::string& row, const Control& control) {
        Settings::ControlsOptionsPage& page = OpenControlsPage();
        page.StartRebind(Row(page, row));
        std::visit([this](auto c) { Press(c); }, control);
        ASSERT_FALSE(page.Waiting());
        page.Back();
        Tick();
    }
};

} // namespace

// Rebound on the controls page while the player is in the level, the journal answers the new control at once and the
// old one no longer; the binding left alone keeps working.
TEST_F(ReboundJournal, ItOpensWithTheReboundControlAndNoLongerWithTheOldOne) {
    struct Case {
        const char* row;
        Control rebound;
        Control old;
        Control untouched;
    };
    // The cases build on each other because bindings are not reset between them. K, bound in the
    // first case, is the untouched control of the second, and N, bound in the second, is the
    // untouched control of the third. Reordering them would break the expectations.
    const Case cases[] = {
        {"KeyJournal", Key::K, Key::J, Key::Tab},
        {"KeyJournalAlt", Key::N, Key::Tab, Key::K},
        {"PadJournal", GamepadButton::West, GamepadButton::Select, Key::N},
    };
    auto press = [this](const Control& control) { std::visit([this](auto c) { Press(c); }, control); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Rebind(c.row, c.rebound);
        press(c.old);
        EXPECT_FALSE(Journal().IsOpen()) << "the old control opens nothing";
        press(c.rebound);
        ASSERT_TRUE(Journal().IsOpen());
        press(c.old);
        EXPECT_TRUE(Journal().IsOpen()) << "nor does it close the journal";
        press(c.rebound);
        EXPECT_FALSE(Journal().IsOpen());
        // Leaves the journal open on purpose, so that the Escape below has something to close and
        // the next case starts with it shut.
        press(c.untouched);
        EXPECT_TRUE(Journal().IsOpen());
        Press(Key::Escape);
        ASSERT_FALSE(Journal().IsOpen()) << "Escape closes it whatever the bindings";
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

namespace {

// Derives from PlayerWorld instead of JournalTest because its test loads a small scene of its own,
// where the journal is set up with an action name that does not exist.
class JournalWithoutItsAction : public PlayerWorld {};

} // namespace

// A journal whose action the player's input lacks says so once, by name, and still opens by its button.
TEST_F(JournalWithoutItsAction, SaysSoOnceAndOpensByItsButtonOnly) {
    std::string error;
    // The smallest scene that shows the problem: a player with the real input actions, and a
    // journal whose toggle action is "Diary". The "#journalPanel" reference points at the child
    // with that id, which starts inactive, so the journal begins closed.
    auto scene = Engine::JsonDocument::Parse(R"({"objects": [{"id": "player", "name": "Player", "components": [
      {"type": "PlayerInput", "actions": "input/PlayerInputActions.json", "defaultActionMap": "Player"}],
      "children": [{"id": "journal", "name": "Journal", "components": [
        {"type": "JournalPanel", "_panel": "#journalPanel", "_toggleAction": "Diary"}],
        "children": [{"id": "journalPanel", "name": "JournalPanel", "active": false}]}]}]})",
                                             "scenes/Diary", error);
    ASSERT_TRUE(scene) << error;
    // The builder has to be set before the scene is loaded by name. The lambda captures scene by
    // value and so holds its own copy of the handle.
    world.SetSceneBuilder([scene](Engine::Scene& built) { return Engine::SceneFiles::Build(built, *scene); });
    ASSERT_TRUE(world.LoadSceneNow("Diary"));
    auto* journal = world.FindObjectOfType<UI::JournalPanel>();
    ASSERT_TRUE(journal);
    // These are the keys that open the journal in its normal setup. Down and up are queued with a
    // frame after each, so both changes are seen by the game.
    for (Key key : {Key::J, Key::Tab}) {
        inputSystem.QueueKey(key, true);
        Tick();
        inputSystem.QueueKey(key, false);
        Tick();
    }
    EXPECT_FALSE(journal->IsOpen());
    // Still one error after two key presses, so the message is not repeated for each attempt.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.HasError("Journal: the player's input actions have no action 'Diary'"));
    // Calls the panel directly, which needs no input action.
    journal->Open();
    EXPECT_TRUE(journal->IsOpen());
}

TEST_F(JournalTest, ItStaysShutWhileThePausePanelIsOpenAndItsTouchButtonOpensIt) {
    Press(Key::Escape);
    ASSERT_TRUE(Shown("PausePanel"));
    Press(Key::J);
    // Opening here would put a second pause on top of the first, which is why J must be ignored
    // until the pause panel has closed.
    EXPECT_FALSE(Journal().IsOpen()) << "the game is paused already and the pause panel holds the pointer";
    Press(Key::Escape);
    ASSERT_FALSE(Shown("PausePanel"));
    Engine::Time::SetTimeScale(1.0f);

    // On a touch screen the journal button shows with the touch controls.
    Find("TouchControls").SetActive(true);
    Find("JournalButton").GetComponent<Engine::Button>()->Press();
    EXPECT_TRUE(Journal().IsOpen());
    EXPECT_FALSE(Find("JournalButton").GetComponent<Engine::Button>()->IsInteractable())
        << "the interface behind the journal takes no presses";
    // Goes through the event system, unlike the direct Press above, so the close button must be
    // one that the event system can find and click.
    ASSERT_TRUE(Engine::EventSystem::current()->ClickByName("JournalCloseButton"));
    EXPECT_FALSE(Journal().IsOpen());
}

TEST_F(JournalTest, TheKeyboardOrTheGamepadAloneReachesBothTabsWithTheSelectionHighlighted) {
    Press(Key::J);
    ASSERT_TRUE(Journal().IsOpen());
    EXPECT_EQ(Selected(), "NotesTab");
    EXPECT_TRUE(Find("NotesTab").GetComponent<UI::SelectionHighlight>()->Shown());

    // The arrow moves the selection and its highlight; the test submits with Enter before it
    // expects the other page.
    Press(Key::RightArrow);
    EXPECT_EQ(Selected(), "QuestsTab");
    EXPECT_TRUE(Find("QuestsTab").GetComponent<UI::SelectionHighlight>()->Shown());
    EXPECT_FALSE(Find("NotesTab").GetComponent<UI::SelectionHighlight>()->Shown());
    Press(Key::Enter);
    EXPECT_TRUE(Journal().ShowingQuests());
    EXPECT_TRUE(Shown("QuestsPage"));
    EXPECT_FALSE(Shown("NotesPage"));

    // The way back uses the gamepad alone, so both devices are shown to move the selection and to
    // submit.
    Press(GamepadButton::DpadLeft);
    EXPECT_EQ(Selected(), "NotesTab");
    Press(GamepadButton::South);
    EXPECT_FALSE(Journal().ShowingQuests());
    EXPECT_TRUE(Shown("NotesPage"));
    EXPECT_TRUE(Journal().IsOpen()) << "navigation never leaves the journal for the pause button";
}

TEST_F(JournalTest, ANoteTakenWhileTheJournalIsHiddenIsListedAndShownWhenItOpens) {
    EXPECT_TRUE(Entries("NoteList").empty()) << "no notes taken, no buttons";
    Press(Key::J);
    EXPECT_EQ(TextOf("NoteName"), Engine::LocalizationDatabase::GetLocalizedString("UI", "JournalNoNotes"));
    // The same key closes the journal again, so the notes below are taken while it is hidden.
    Press(Key::J);
    ASSERT_FALSE(Journal().IsOpen());
    int raised = 0;
    // The viewer is searched for among inactive objects too. The listener counts calls to show
    // that the event is raised once for each note, two in all.
    player->GetComponentInChildren<NotesViewer>(true)->OnNoteTaken.AddListener([&raised] { ++raised; });

    Notes().TakeNote(Note(1));
    Notes().TakeNote(Note(2));
    Tick();
    EXPECT_EQ(raised, 2);
    Press(Key::J);
    ASSERT_TRUE(Journal().IsOpen());
    EXPECT_EQ(Entries("NoteList"), (std::vector<std::string>{"Note_Welcome_Name", "Note_Code_Name"}));
    EXPECT_EQ(TextOf("NoteName"), Engine::LocalizationDatabase::GetLocalizedString("Interactive", "Note_Code_FullName"))
        << "the last note taken is the one shown";
    EXPECT_TRUE(Shown("NotePicture"));
    EXPECT_EQ(Find("NotePicture").GetComponent<Engine::Image>()->sprite(), Note(2)->NoteSprite);
    // This pointer is kept through the click and the change of language below, so the same
    // component has to take on the new text each time.
    const auto* text = Find("NotesPage").GetComponentInChildren<UI::ScrollingText>();
    EXPECT_EQ(text->FullText(),
              Engine::LocalizationDatabase::GetLocalizedString("Interactive", "Note_Code_Description"));

    // Entries stand in the order the notes were taken, so index 0 is the welcome note, not the one
    // on show.
    ClickEntry("NoteList", 0);
    EXPECT_EQ(text->FullText(),
              Engine::LocalizationDatabase::GetLocalizedString("Interactive", "Note_Welcome_Description"));
    // The language changes while the note is on show, and the text must follow without another
    // click. The expected string is looked up after the change and so comes from the new language.
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale{"ru"});
    EXPECT_EQ(text->FullText(),
              Engine::LocalizationDatabase::GetLocalizedString("Interactive", "Note_Welcome_Description"));
    // 0xD0 is the first byte of many Cyrillic letters in UTF-8. Finding it shows that the text
    // really is Russian; the comparison above would also pass if both sides fell back to English.
    EXPECT_NE(text->FullText().find("\xD0"), std::string::npos) << "the Russian text: " << text->FullText();
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(JournalTest, QuestsListActiveOnesFirstThenDoneOnesEachWithItsPicture) {
    const auto first = Quest(11, "Note_Welcome_Name");
    const auto second = Quest(12, "Note_Code_Name");
    const auto third = Quest(13, "Note_Cabinet_Name");
    Quests().ActivateQuest(first.get());
    Quests().ActivateQuest(second.get());
    Quests().ActivateQuest(third.get());
    // The middle quest is finished, so plain order of activation (first, second, third) would give
    // a different list from the expected first, third, second.
    Quests().DoneQuest(second.get());
    Tick();
    auto& list = Find("QuestList");
    auto keys = [&] {
        std::vector<std::string> out;
        for (Engine::GameObject* button : ActiveChildren(list))
            out.push_back(button->GetComponentInChildren<Engine::LocalizeStringEvent>(true)->tableEntryReference());
        return out;
    };
    EXPECT_EQ(keys(), (std::vector<std::string>{"Note_Welcome_Name", "Note_Cabinet_Name", "Note_Code_Name"}));
    EXPECT_EQ(StatePictures(), (std::vector<std::string>{ACTIVE, ACTIVE, DONE}));

    Quests().DoneQuest(first.get());
    Tick();
    EXPECT_EQ(keys(), (std::vector<std::string>{"Note_Cabinet_Name", "Note_Code_Name", "Note_Welcome_Name"}))
        << "a quest completed moves to the end, after the ones done before it";
    EXPECT_EQ(StatePictures(), (std::vector<std::string>{ACTIVE, DONE, DONE}));

    Press(Key::J);
    Journal().ShowQuests();
    // The list now reads Cabinet, Code, Welcome, so index 1 is a finished quest: finished ones can
    // still be opened.
    ActiveChildren(list).at(1)->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(TextOf("QuestName"), Engine::LocalizationDatabase::GetLocalizedString("Interactive", "Note_Code_Name"));
}

TEST_F(JournalTest, ALongTextWrapsInItsBoxAndScrollsByKeysWheelAndDrag) {
    Engine::Canvas::SetScreenSize(1280, 720);
    Press(Key::J);
    auto* text = Find("NotesPage").GetComponentInChildren<UI::ScrollingText>();
    std::string longText;
    // The text is a single run of words with no line breaks of its own, so the newlines counted
    // below come from wrapping.
    for (int i = 0; i < 60; ++i)
        longText += "The ink runs down the page and the words go on. ";
    text->SetText(longText);
    Tick();
    ASSERT_GT(text->LineCount(), text->VisibleLines()) << "a long note is longer than its box";
    // The scrolling text draws through the Text on its first child. That child holds only the
    // lines in view, while FullText and LineCount cover the whole note.
    const Engine::Text& lines = *Find("NotesPage")
                                     .GetComponentInChildren<UI::ScrollingText>()
                                     ->gameObject()
                                     .transform()
                                     .GetChild(0)
                                     .gameObject()
                                     .GetComponent<Engine::Text>();
    // Newlines stand between lines, so the number of lines is one more than the number of
    // newlines.
    EXPECT_EQ(std::count(lines.text().begin(), lines.text().end(), '\n') + 1, text->VisibleLines())
        << "only the lines that fit the box are drawn";
    EXPECT_TRUE(Shown("NoteMoreBelow"));
    EXPECT_FALSE(Shown("NoteMoreAbove"));

    // The text must be selected first, since arrow keys otherwise act on the selected tab.
    Engine::EventSystem::current()->SetSelectedGameObject(&text->gameObject());
    Press(Key::DownArrow);
    Press(Key::DownArrow);
    EXPECT_EQ(text->FirstLine(), 2) << "the down key scrolls the selected text";
    EXPECT_TRUE(Shown("NoteMoreAbove"));

    // The wheel acts on what lies under the pointer, so the pointer is moved onto the box before
    // the scroll event is pushed.
    const Engine::Rect box = text->gameObject().GetComponent<Engine::RectTransform>()->screenRect();
    inputSystem.QueuePointerMove(box.center());
    Engine::InputEvent scroll;
    scroll.Type = Engine::InputEventType::Scroll;
    // A positive y is a notch up. One notch is two lines here, which takes the first line from 2
    // back to 0.
    scroll.Delta = {0.0f, 1.0f};
    inputSystem.Push(scroll);
    Tick(2);
    EXPECT_EQ(text->FirstLine(), 0) << "a wheel notch up scrolls two lines back";

    Engine::EventSystem& events = *Engine::EventSystem::current();
    events.PointerDown(box.center());
    // The drag covers 200 units upward in steps of 10, as a real one arrives in many small moves.
    // Upward is positive y in these coordinates.
    for (int i = 1; i <= 20; ++i)
        events.PointerMove(box.center() + glm::vec2(0.0f, 10.0f * static_cast<float>(i)));
    events.PointerUp(box.center() + glm::vec2(0.0f, 200.0f));
    EXPECT_GT(text->FirstLine(), 3) << "dragging up pulls the text up";

    // Far more steps than the text has lines, to run into the end. The first line stops at
    // LineCount minus VisibleLines: 40 lines in a box of 10 would stop at 30.
    for (int i = 0; i < 200; ++i)
        text->ScrollBy(1);
    EXPECT_EQ(text->FirstLine() + text->VisibleLines(), text->LineCount()) << "it stops at the last line";
    EXPECT_FALSE(Shown("NoteMoreBelow"));
}

namespace {

/// A journal with twelve notes taken: more than the list's box holds. Each shows a different entry of the table as
/// its full name, so the one on show tells which was pressed.
class LongNoteList : public JournalTest {
protected:
    // The notes are taken before the journal opens, so the list is filled while hidden. A failed
    // ASSERT in SetUp keeps the test body from running, so the tests can use list without a null
    // check.
    void SetUp() override {
        JournalTest::SetUp();
        for (int i = 0; i < 12; ++i) {
            auto note = std::make_unique<StaticData::NoteData>();
            note->Id = 100 + i;
            note->NameKey = "Note_Welcome_Name";
            note->FullNameKey = FULL_NAMES[i];
            note->DescriptionKey = "Note_Welcome_Description";
            Notes().TakeNote(note.get());
            // Moving the unique_ptr does not move the note itself, so the pointer given to
            // TakeNote stays valid while the fixture lives.
            notes.push_back(std::move(note));
        }
        Press(Key::J);
        ASSERT_TRUE(Journal().IsOpen());
        list = Find("NoteList").GetComponent<UI::ScrollingList>();
        ASSERT_TRUE(list);
    }

    /// The entries drawn, by index: inside the list's box and not faded out.
    std::vector<int> InView() {
        const Engine::Rect box = Find("NoteList").GetComponent<Engine::RectTransform>()->screenRect();
        std::vector<int> shown;
        const std::vector<Engine::GameObject*> rows = ActiveChildren(Find("NoteList"));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Engine::Rect row = rows[i]->GetComponent<Engine::RectTransform>()->screenRect();
            if (Engine::CanvasGroup::EffectiveAlpha(*rows[i]) > 0.0f) {
                EXPECT_TRUE(row.yMin() >= box.yMin() - 0.5f && row.yMax() <= box.yMax() + 0.5f)
                    << "entry " << i << " is drawn outside the box";
                shown.push_back(static_cast<int>(i));
            }
        }
        return shown;
    }
    // Both ends are included: Span(2, 8) holds the seven indices 2 to 8.
    static std::vector<int> Span(int first, int last) {
        std::vector<int> span;
        for (int i = first; i <= last; ++i)
            span.push_back(i);
        return span;
    }
    Engine::Rect RowRect(int index) {
        return ActiveChildren(Find("NoteList")).at(index)->GetComponent<Engine::RectTransform>()->screenRect();
    }
    // Gives -1 when the selection is outside the list, for example on a tab, so comparing with a
    // row index fails cleanly.
    int SelectedRow() {
        const std::vector<Engine::GameObject*> rows = ActiveChildren(Find("NoteList"));
        const auto at =
            std::find(rows.begin(), rows.end(), Engine::EventSystem::current()->currentSelectedGameObject());
        return at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
    }
    // Reads the table key and not the translated text, so the result does not depend on the
    // language.
    std::string ShownNote() {
        return Find("NoteName").GetComponent<Engine::LocalizeStringEvent>()->tableEntryReference();
    }
    // Positive notches scroll towards the first row, negative ones towards the last. The pointer
    // is put over the list first so that the wheel reaches it.
    void Wheel(float notches) {
        inputSystem.QueuePointerMove(Find("NoteList").GetComponent<Engine::RectTransform>()->screenRect().center());
        Engine::InputEvent scroll;
        scroll.Type = Engine::InputEventType::Scroll;
        scroll.Delta = {0.0f, notches};
        inputSystem.Push(scroll);
        Tick(2);
    }

    // Indexed by row, so FULL_NAMES[5] is what the sixth entry shows. The keys must stay distinct,
    // because the tests recognise the pressed entry by them.
    static constexpr const char* FULL_NAMES[12] = {
        "Door_Name",         "LockedDoor_Name",      "LightSwitch_Name",      "Item_RoomKey_Name",
        "CodeLock_Name",     "CabinetDoor_Name",     "Note_Welcome_FullName", "Note_Code_FullName",
        "Note_Cabinet_Name", "Note_Cellar_FullName", "Quest_Cabinet_Name",    "Quest_Survivor_Name"};
    std::vector<std::unique_ptr<StaticData::NoteData>> notes;
    // Not owned: it points into the player's interface and is set in SetUp once the journal is
    // open.
    UI::ScrollingList* list = nullptr;
};

} // namespace

TEST_F(LongNoteList, OnlyTheRowsThatFitAreDrawnAndTheWheelAndADragScrollThem) {
    ASSERT_EQ(list->RowCount(), 12);
    // Seven rows take 7 * 64 + 6 * 12 = 520 units; an eighth would need 596 and no longer fits in
    // 560.
    ASSERT_EQ(list->VisibleRows(), 7) << "560 units hold seven rows of 64 with 12 between";
    EXPECT_EQ(InView(), Span(0, 6));
    EXPECT_TRUE(Shown("NoteListMoreBelow"));
    EXPECT_FALSE(Shown("NoteListMoreAbove"));

    Wheel(-2.0f);
    EXPECT_EQ(list->FirstRow(), 2) << "two notches down";
    EXPECT_EQ(InView(), Span(2, 8));
    EXPECT_TRUE(Shown("NoteListMoreAbove"));

    // A click lands on the entry drawn there, never on a hidden one.
    Engine::EventSystem& events = *Engine::EventSystem::current();
    // Row 2 is the first one in view after the wheel. The point is stored, since the same row lies
    // elsewhere once the list has scrolled.
    const glm::vec2 top = RowRect(2).center();
    events.PointerDown(top);
    events.PointerUp(top);
    EXPECT_EQ(ShownNote(), FULL_NAMES[2]);

    // Dragging up by about two rows pulls the list on by two.
    events.PointerDown(top);
    // A row and its gap measure 76 units, so at a scale of one these 160 units are a little over
    // two rows, and the first row goes from 2 to 4.
    for (int i = 1; i <= 16; ++i)
        events.PointerMove(top + glm::vec2(0.0f, 10.0f * static_cast<float>(i)));
    events.PointerUp(top + glm::vec2(0.0f, 160.0f));
    Tick();
    EXPECT_EQ(list->FirstRow(), 4);
    EXPECT_EQ(ShownNote(), FULL_NAMES[2]) << "a drag is no click";

    // A finger does the same, and a tap opens the entry under it.
    const glm::vec2 finger = RowRect(4).center();
    // Touches are queued in the input system, unlike the pointer calls above that go straight to
    // the event system, so a frame must pass after each for it to be handled.
    inputSystem.QueueTouch(0, Engine::TouchPhase::Began, finger);
    Tick();
    for (int i = 1; i <= 11; ++i) {
        inputSystem.QueueTouch(0, Engine::TouchPhase::Moved, finger - glm::vec2(0.0f, 10.0f * static_cast<float>(i)));
        Tick();
    }
    inputSystem.QueueTouch(0, Engine::TouchPhase::Ended, finger - glm::vec2(0.0f, 110.0f));
    Tick();
    EXPECT_EQ(list->FirstRow(), 3) << "a finger dragged down by a row pulls the list back by one";
    const glm::vec2 tap = RowRect(5).center();
    inputSystem.QueueTouch(0, Engine::TouchPhase::Began, tap);
    Tick();
    inputSystem.QueueTouch(0, Engine::TouchPhase::Ended, tap);
    Tick();
    EXPECT_EQ(ShownNote(), FULL_NAMES[5]);

    // Ten notches from row 3 would lead to row 13, but the first row stops at 12 - 7 = 5, where
    // the last entry sits at the bottom of the box.
    Wheel(-10.0f);
    EXPECT_EQ(list->FirstRow(), 5) << "it stops at the last row";
    EXPECT_EQ(InView(), Span(5, 11));
    EXPECT_FALSE(Shown("NoteListMoreBelow"));
    Wheel(10.0f);
    EXPECT_EQ(list->FirstRow(), 0);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(LongNoteList, StepsByKeysOrTheDpadReachEveryEntryAndKeepTheSelectedOneInView) {
    EXPECT_EQ(Selected(), "NotesTab");
    Press(Key::DownArrow);
    ASSERT_EQ(SelectedRow(), 0) << "down from the tab to the first entry";
    for (int step = 1; step < 12; ++step) {
        // Odd steps use the keyboard and even ones the gamepad, so one walk through the list
        // covers both, including a change of device at every step.
        if (step % 2)
            Press(Key::DownArrow);
        else
            Press(GamepadButton::DpadDown);
        ASSERT_EQ(SelectedRow(), step);
        const std::vector<int> shown = InView();
        EXPECT_NE(std::find(shown.begin(), shown.end(), step), shown.end()) << "entry " << step << " is in view";
    }
    // The list has scrolled only as far as needed: rows 5 to 11 are in view with the selected one
    // at the bottom.
    EXPECT_EQ(list->FirstRow(), 5);
    EXPECT_TRUE(ActiveChildren(Find("NoteList")).at(11)->GetComponent<UI::SelectionHighlight>()->Shown());
    Press(Key::Enter);
    EXPECT_EQ(ShownNote(), FULL_NAMES[11]);
    Press(Key::RightArrow);
    EXPECT_EQ(Selected(), "NoteText") << "a step to the side reaches the note's text, not the tab above it";
    Press(GamepadButton::DpadLeft);
    EXPECT_EQ(SelectedRow(), 11) << "and back to the list";
    EXPECT_EQ(log.ErrorCount(), 0);

    // The walk back checks the other direction, where the list must scroll up ahead of the
    // selection to bring hidden rows into view.
    for (int step = 10; step >= 0; --step) {
        Press(Key::UpArrow);
        ASSERT_EQ(SelectedRow(), step);
    }
    EXPECT_EQ(list->FirstRow(), 0);
    Press(Key::UpArrow);
    EXPECT_EQ(Selected(), "NotesTab") << "up from the first entry back to the tab, not into the list's hidden part";

    // The wheel moves the list under a selected entry: the selection stays on an entry in view.
    Press(Key::DownArrow);
    ASSERT_EQ(SelectedRow(), 0);
    // Three notches hide rows 0 to 2. The selection was on row 0 and so moves to row 3, the first
    // still in view.
    Wheel(-3.0f);
    EXPECT_EQ(list->FirstRow(), 3);
    EXPECT_EQ(SelectedRow(), 3);
}

// Continuing a saved game: the notes and quests come from the record before the journal is made. Its pages open on
// the last note taken and on the quest still to do, not on their "nothing yet" lines beside a full list.
TEST_F(JournalTest, PagesMadeAfterASavedRecordShowTheLastNoteAndTheQuestToDo) {
    using namespace Infrastructure;
    auto notes =
        std::make_shared<Services::NotesService>(Engine::AssetDatabase::Load<NoteList>("data/catalogues.json#2"));
    auto quests =
        std::make_shared<Services::QuestService>(Engine::AssetDatabase::Load<QuestList>("data/catalogues.json#3"));
    // Services() is a function call, while Services:: names a namespace; the language ignores
    // functions when it looks up a name before "::". The new services must be registered before
    // the new player is made, so that its journal works with them.
    Services().RegisterService<Services::NotesService>(notes);
    Services().RegisterService<Services::QuestService>(quests);
    Data::PlayerProgress record;
    // Two notes show that the last one is chosen, and the finished quest comes before the active
    // one, so simply taking the first of the record would give the wrong quest.
    record.GameProgress.Notes = {{1, Data::NoteStatus::Taken}, {2, Data::NoteStatus::Taken}};
    record.GameProgress.Quests = {{1, Data::QuestStatus::Done}, {2, Data::QuestStatus::Active}};
    // Loaded while the new journal does not exist yet, so it cannot learn of these entries from
    // events and has to read them from the services when it is made.
    notes->LoadProgress(record);
    quests->LoadProgress(record);
    // The player from SetUp, with the journal made before the record, is removed and a frame
    // passes before its replacement is created.
    world.Destroy(*player);
    Tick();
    ASSERT_TRUE(TakePlayer(Engine::Instantiate(*Engine::Resources::Load("PlayerFPC"))));
    Services().GetService<Infrastructure::Factory::IGameFactory>()->SetPlayer(player);
    Tick(2);

    Press(Key::J);
    ASSERT_TRUE(Journal().IsOpen());
    EXPECT_EQ(Entries("NoteList"), (std::vector<std::string>{"Note_Welcome_Name", "Note_Code_Name"}));
    EXPECT_EQ(Find("NoteName").GetComponent<Engine::LocalizeStringEvent>()->tableEntryReference(),
              "Note_Code_FullName");
    EXPECT_TRUE(Shown("NotePicture"));
    Journal().ShowQuests();
    EXPECT_EQ(Find("QuestName").GetComponent<Engine::LocalizeStringEvent>()->tableEntryReference(),
              "Quest_Survivor_Name")
        << "the active quest before the one done";

    // Finishing it leaves the page on it, done; a new quest then comes forward as the next thing to do.
    quests->DoneQuest(Engine::AssetDatabase::Load<StaticData::QuestData>("data/quests.json#2"));
    // No Tick lies between the service calls and these checks, so the open page has to follow the
    // change within the call itself.
    EXPECT_EQ(Find("QuestName").GetComponent<Engine::LocalizeStringEvent>()->tableEntryReference(),
              "Quest_Survivor_Name");
    auto next = Quest(30, "Note_Cellar_Name");
    quests->ActivateQuest(next.get());
    EXPECT_EQ(Find("QuestName").GetComponent<Engine::LocalizeStringEvent>()->tableEntryReference(), "Note_Cellar_Name");
    EXPECT_EQ(log.ErrorCount(), 0);
}

// The quests page's list is the same kind of list: ten quests, stepped through from its tab, keep the chosen one in
// view, and a step up from the first goes back to the quests tab.
TEST_F(JournalTest, ALongQuestListFollowsTheSelectionAndLeadsBackToItsTab) {
    std::vector<std::unique_ptr<StaticData::QuestData>> given;
    // The ten quests share one name, so the checks below compare rows by object and not by label.
    for (int i = 0; i < 10; ++i) {
        given.push_back(Quest(40 + i, "Quest_Cabinet_Name"));
        Quests().ActivateQuest(given.back().get());
    }
    Press(Key::J);
    Journal().ShowQuests();
    Tick();
    auto& list = *Find("QuestList").GetComponent<UI::ScrollingList>();
    ASSERT_EQ(list.RowCount(), 10);
    EXPECT_TRUE(Shown("QuestListMoreBelow"));
    // ShowQuests was called directly and not through its tab, so the tab is selected by hand to
    // give the walk a known start.
    Engine::EventSystem::current()->SetSelectedGameObject(&Find("QuestsTab"));
    Press(Key::DownArrow);
    // The press above reached the first row; nine more lead to the tenth and last.
    for (int step = 1; step < 10; ++step)
        Press(GamepadButton::DpadDown);
    const std::vector<Engine::GameObject*> rows = ActiveChildren(Find("QuestList"));
    EXPECT_EQ(Engine::EventSystem::current()->currentSelectedGameObject(), rows.back());
    // The last row sits at the bottom of the box: with seven rows visible, the first would be row
    // 3.
    EXPECT_EQ(list.FirstRow(), 10 - list.VisibleRows());
    EXPECT_GT(Engine::CanvasGroup::EffectiveAlpha(*rows.back()), 0.0f) << "the last quest is drawn";
    EXPECT_EQ(Engine::CanvasGroup::EffectiveAlpha(*rows.front()), 0.0f) << "the first has scrolled out";
    // Nine presses lead from the last row to the first, and the tenth leaves the list for the tab.
    for (int step = 0; step < 10; ++step)
        Press(Key::UpArrow);
    EXPECT_EQ(Selected(), "QuestsTab");
    EXPECT_EQ(list.FirstRow(), 0);
}
