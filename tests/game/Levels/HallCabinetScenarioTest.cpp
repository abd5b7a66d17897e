/*
 * Plays Room_1 by simulated keyboard and mouse and checks two chains: the code on the torn page
 * opens the cabinet and survives restarts, and a note taken in the room reaches the journal
 * together with its quest. The tests act through the walking, aiming and clicking helpers of the
 * base fixture, then compare three views of the result: traced event counts, live components and
 * the stored progress. Order matters, because a restart brings back only what a checkpoint saved
 * before it.
 */
#include "LevelPlaythrough.h"

#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Logic/CodeLock.h"
#include "Logic/Interactive/Door.h"
#include "Player/FirstPersonController.h"
#include "Player/PlayerDie.h"
#include "UI/CodeLockPanel.h"
#include "UI/JournalPanel.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "input/InputSystem.h"
#include "localization/LocalizationDatabase.h"
#include "localization/LocalizeStringEvent.h"
#include "support/LogCapture.h"
#include "ui/Image.h"
#include "ui/Text.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

using Infrastructure::Services::ServiceLocator;

namespace {

/// A new game in Room_1 played by keyboard and mouse: the hall's torn page, its code lock and the cabinet behind it.
class HallCabinetScenario : public LevelPlaythrough {
protected:
    /// Dies and restarts from the last save, as the death screen offers.
    void DieAndRestart() {
        // Raises the death event directly, so no enemy has to catch the player; the restart itself
        // still goes through the button on screen.
        _player->GetComponent<Player::PlayerDie>()->OnPlayerDie.Invoke();
        ASSERT_TRUE(Click("RestartButton"));
        WaitForScene("Room_1");
        // The restart loads the scene again, so the player is taken anew before anything uses
        // `_player`.
        TakePlayer();
    }
    /// The digits the torn page's reading view shows.
    std::string PageDigits() {
        // Joined as text in the order CodeDigit0 to CodeDigit3, so leading zeros survive: 0, 4, 7,
        // 2 gives "0472", which compares directly with the stored string.
        std::string digits;
        for (int i = 0; i < 4; ++i)
            digits += Find("CodeDigit" + std::to_string(i)).GetComponent<Engine::Text>()->text();
        return digits;
    }
};

} // namespace

TEST_F(HallCabinetScenario, TheDigitsOnTheTornPageOpenTheCabinetWhichStaysOpenAfterARestart) {
    LogCapture log;
    ASSERT_TRUE(WalkTo(0.0f, 2.4f));
    ASSERT_TRUE(UseAt({0.0f, 1.2f, 4.0f}, "Door"));
    // Gives the leaf time to swing clear before the walk through the doorway at z = 4.
    Seconds(1.0);
    ASSERT_TRUE(WalkTo(0.0f, 5.0f));
    // Leaves 1.35 between the player and the page at x = -3.95, near enough to use it after the
    // restart.
    ASSERT_TRUE(WalkTo(-2.6f, 7.0f)) << "at " << Feet().x << ", " << Feet().z;
    // Fatal on failure, since the code read next comes from that save.
    ASSERT_GE(Count("game_saved"), 1) << "the hall checkpoint saves on the way";
    const std::string code = StoredProgress()["GameProgress"]["Code"];
    ASSERT_EQ(code.size(), 4u) << "the first save stores the lock's code";
    SCOPED_TRACE("code " + code);
    EXPECT_EQ(PageDigits(), code) << "the page shows the code from the first visit on";

    // After a restart the page carries the saved digits.
    DieAndRestart();
    ASSERT_TRUE(WalkTo(-2.6f, 7.0f)) << "at " << Feet().x << ", " << Feet().z;
    ASSERT_TRUE(UseAt({-3.95f, 1.4f, 7.0f}, "CodeNote"));
    EXPECT_EQ(Count("note_taken"), 1);
    EXPECT_EQ(PageDigits(), code);
    ASSERT_TRUE(Click("CodeNoteCloseButton"));

    // The lock beside the cabinet, dialled with the arrow keys.
    ASSERT_TRUE(WalkTo(-2.6f, 10.3f)) << "at " << Feet().x << ", " << Feet().z;
    ASSERT_TRUE(UseAt({-3.95f, 1.3f, 10.3f}, "CabinetCodeLock"));
    ASSERT_TRUE(Find("CabinetCodeLock").GetComponent<UI::CodeLockPanel>()->IsOpen());
    // Taken before dialling, so that any step caused by the arrow keys shows up as a distance.
    const glm::vec3 standing = Feet();
    DialCode(code);
    EXPECT_EQ(Count("code_lock_opened"), 1);
    EXPECT_EQ(Count("door_swing_started", "door", "CabinetDoor"), 1);
    EXPECT_LT(glm::length(Feet() - standing), 0.05f) << "the arrow keys turned the wheels, not the player";
    Tap(Engine::Key::Escape, 2);
    EXPECT_FALSE(Find("CabinetCodeLock").GetComponent<UI::CodeLockPanel>()->IsOpen());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "Escape closed the lock and did not pause";
    Seconds(1.5);
    EXPECT_TRUE(Find("CabinetDoor").GetComponent<Logic::Interactive::Door>()->IsOpen());

    // Back through the checkpoint, then a restart: the cabinet opens as the level loads.
    ASSERT_TRUE(WalkTo(0.0f, 6.0f)) << "at " << Feet().x << ", " << Feet().z;
    // The restart below proves nothing unless the opened lock is already in the record, so this
    // stops the test if the checkpoint did not store it.
    ASSERT_TRUE(StoredProgress()["GameProgress"]["IsLockOpen"].get<bool>());
    DieAndRestart();
    // The cabinet door needs time to swing after the load; nobody touches the lock again.
    Seconds(1.5);
    EXPECT_TRUE(Find("CabinetCodeLock").GetComponent<Logic::CodeLock>()->IsLockOpened());
    EXPECT_TRUE(Find("CabinetDoor").GetComponent<Logic::Interactive::Door>()->IsOpen());
    EXPECT_EQ(StoredProgress()["GameProgress"]["Code"], code);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(HallCabinetScenario, TheWelcomeNoteTakenInTheRoomIsInTheJournalWithTheQuestItGives) {
    LogCapture log;
    ASSERT_TRUE(WalkTo(2.9f, -1.0f)) << "at " << Feet().x << ", " << Feet().z;
    ASSERT_TRUE(UseAt({3.95f, 1.4f, -1.0f}, "WelcomeNote"));
    EXPECT_EQ(Count("note_taken"), 1);
    auto* journal = _player->GetComponentInChildren<UI::JournalPanel>(true);
    ASSERT_TRUE(journal);
    ASSERT_FALSE(journal->IsOpen());

    Tap(Engine::Key::J, 2);
    ASSERT_TRUE(journal->IsOpen());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    Engine::GameObject& notes = *Search(*_player, "NoteList");
    // With exactly one row in the list, the "NoteName" found next can only belong to the note just
    // taken.
    ASSERT_EQ(notes.transform().childCount(), 1u);
    EXPECT_EQ(Search(*_player, "NoteName")->GetComponent<Engine::Text>()->text(),
              Engine::LocalizationDatabase::GetLocalizedString("Interactive", "Note_Welcome_FullName"))
        << "the note just taken is the one the journal shows";

    // To the quests with the keyboard alone.
    Tap(Engine::Key::RightArrow, 2);
    Tap(Engine::Key::Enter, 2);
    ASSERT_TRUE(journal->ShowingQuests());
    Engine::GameObject& quests = *Search(*_player, "QuestList");
    // Also guards the GetChild(0) below, which needs a row to exist.
    ASSERT_EQ(quests.transform().childCount(), 1u) << "the note gave the cabinet quest";
    Engine::GameObject& quest = quests.transform().GetChild(0).gameObject();
    // Compares the table key rather than the translated text, so the check holds in whatever
    // language is selected.
    EXPECT_EQ(quest.GetComponentInChildren<Engine::LocalizeStringEvent>(true)->tableEntryReference(),
              "Quest_Cabinet_Name");
    EXPECT_EQ(quest.GetComponentInChildren<Engine::Image>(true)->sprite(), "sprites/ui/quest_active.png");

    Tap(Engine::Key::Escape, 2);
    EXPECT_FALSE(journal->IsOpen());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    // Escape could also have opened the pause menu, so the panel is checked as well as the time
    // scale.
    EXPECT_FALSE(Search(*_player, "PausePanel")->activeSelf()) << "Escape closed the journal and did not pause";
    EXPECT_EQ(log.ErrorCount(), 0);
}
