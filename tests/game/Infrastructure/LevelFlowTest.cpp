/*
 * Plays the game from its menu by clicking named buttons, queueing keys and raising events, then
 * checks the scene, the states entered, the stored record and the time scale. A test that needs an
 * earlier save stores it before StartGame, since the game reads it from there on. The tests then
 * wait for the menu and act from it, waiting again after a click that changes the scene. The
 * player is held in an Engine::Ref, which turns false once the object is gone, so the same handle
 * shows whether a player was carried over or destroyed.
 */
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ComplexityService.h"
#include "Infrastructure/Services/ISaveLoadService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "LevelEvents/NextLevel.h"
#include "Player/PlayerDie.h"
#include "core/Time.h"
#include "input/Cursor.h"
#include "input/InputSystem.h"
#include "support/LogCapture.h"
#include "support/RealGame.h"

using Infrastructure::Services::ServiceLocator;

namespace {

// A save beyond the first level with settings of its own, so a test can tell a reset game part
// from kept settings. The key Sencitivity is spelled as the record stores it.
const std::string FRESH_IN_ROOM_2 =
    R"({"GameProgress":{"CurrentScene":"Room_2"},"SettingsProgress":{"Sencitivity":3.5,"LocaleIndex":1}})";

class LevelFlow : public RealGame {
protected:
    // Asks the factory anew on each call, so after a reload it gives the current player and not
    // the one a test held before.
    Engine::Ref<Engine::GameObject> Player() {
        return ServiceLocator::Container().GetService<Infrastructure::Factory::IGameFactory>()->Player();
    }

    // The ASSERT inside ends just this helper when it fails; the calling test still goes on to its
    // own checks.
    void StartNewGame() {
        StartGame();
        WaitForScene("Menu");
        ASSERT_TRUE(Click("NewGameButton"));
        WaitForScene("Room_1");
    }

    /// The states entered from the n-th from last on.
    std::vector<std::string> LastStates(std::size_t count) {
        std::vector<std::string> states = StatesEntered();
        // The count is capped at the number of states entered, so asking for 3 when 2 were entered
        // gives those 2 instead of stepping before the beginning.
        return {states.end() - static_cast<std::ptrdiff_t>(std::min(count, states.size())), states.end()};
    }
};

} // namespace

TEST_F(LevelFlow, NewGameLoadsTheFirstLevelWithAFreshGamePartAndTheSettingsKept) {
    StoreProgress(FRESH_IN_ROOM_2);
    StartNewGame();
    EXPECT_EQ(LastStates(3), (std::vector<std::string>{"LoadMenuState", "LoadLevelState", "GameLoopState"}));
    const nlohmann::json stored = StoredProgress();
    // Room_2 was stored before the start, so finding Room_1 here shows that the new game wrote its
    // reset record and did not just load the level.
    EXPECT_EQ(stored["GameProgress"]["CurrentScene"], "Room_1");
    EXPECT_EQ(stored["SettingsProgress"]["Sencitivity"], 3.5);
    EXPECT_EQ(stored["SettingsProgress"]["LocaleIndex"], 1);
    ASSERT_TRUE(Player());
    // The player lives outside the level's own scene, which is what lets it survive the change to
    // the next level.
    EXPECT_EQ(Player()->scene(), &world->persistentScene());
}

TEST_F(LevelFlow, ContinueIsOfferedOnlyForARecordSavedBeyondTheFirstLevel) {
    StartGame();
    WaitForScene("Menu");
    // With no record stored beforehand the click must be refused, and the ticks that follow show
    // that no load was started either.
    EXPECT_FALSE(Click("ContinueButton"));
    Ticks(10);
    EXPECT_EQ(world->activeScene().name(), "Menu");
}

TEST_F(LevelFlow, ContinueLoadsTheStoredLevel) {
    StoreProgress(FRESH_IN_ROOM_2);
    StartGame();
    WaitForScene("Menu");
    ASSERT_TRUE(Click("ContinueButton"));
    WaitForScene("Room_2");
    EXPECT_EQ(LastStates(2), (std::vector<std::string>{"LoadLevelState", "GameLoopState"}));
}

// Leaving for another level keeps the same player object, while leaving for the menu destroys it
// and puts the stored scene back to Room_1, after which Continue is no longer offered.
TEST_F(LevelFlow, ALevelExitCarriesThePlayerOverAndTheLastExitResetsTheGame) {
    StartNewGame();
    Engine::Ref<Engine::GameObject> player = Player();
    world->FindObjectOfType<NextLevel>()->LoadNextLevel("Room_2");
    WaitForScene("Room_2");
    EXPECT_TRUE(player);
    EXPECT_EQ(Player(), player);

    world->FindObjectOfType<NextLevel>()->LoadNextLevel("Menu");
    WaitForScene("Menu");
    EXPECT_FALSE(player);
    EXPECT_EQ(StoredProgress()["GameProgress"]["CurrentScene"], "Room_1");
    EXPECT_FALSE(Click("ContinueButton"));
}

TEST_F(LevelFlow, ThePauseMenuLeavesThroughTheEmptySceneAndRestoresGameTime) {
    StartNewGame();
    Engine::Ref<Engine::GameObject> player = Player();
    ASSERT_TRUE(Click("PauseButton"));
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    // Leaves while the time scale is still 0, so the way out must not depend on game time moving
    // on.
    ASSERT_TRUE(Click("PauseMainMenuButton"));
    WaitForScene("Menu");
    EXPECT_EQ(LastStates(2), (std::vector<std::string>{"UnloadLevelState", "LoadMenuState"}));
    EXPECT_FALSE(player);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(LevelFlow, ThePointerIsHeldWhilePlayingAndFreeOnThePausePanelAndInTheMenu) {
    StartNewGame();
    Engine::Cursor& cursor = Input().cursor();
    EXPECT_TRUE(cursor.ShouldHoldPointer(true));
    ASSERT_TRUE(Click("PauseButton"));
    // A frame has to pass after the click before the cursor reflects the change of panel.
    Ticks(1);
    EXPECT_FALSE(cursor.ShouldHoldPointer(true)) << "the pause panel's buttons need the pointer";
    ASSERT_TRUE(Click("ResumeButton"));
    Ticks(1);
    EXPECT_TRUE(cursor.ShouldHoldPointer(true));
    ASSERT_TRUE(Click("PauseButton"));
    ASSERT_TRUE(Click("PauseMainMenuButton"));
    WaitForScene("Menu");
    EXPECT_EQ(cursor.lockState(), Engine::CursorLockMode::None);
    EXPECT_FALSE(cursor.ShouldHoldPointer(true));
}

TEST_F(LevelFlow, RestartAfterDeathReloadsTheStoredLevelWithANewPlayer) {
    StartNewGame();
    Engine::Ref<Engine::GameObject> first = Player();
    auto* die = first->GetComponent<Player::PlayerDie>();
    int restarts = 0;
    // Counts how often the restart is announced; one click has to give exactly one.
    die->OnRestart.AddListener([&] { ++restarts; });
    EXPECT_FALSE(Click("RestartButton")); // the death screen is not up before a death
    // Raises the death event directly, so the test needs no enemy to catch the player.
    die->OnPlayerDie.Invoke();
    ASSERT_TRUE(Click("RestartButton"));
    WaitForScene("Room_1");
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(LastStates(3), (std::vector<std::string>{"UnloadLevelState", "LoadLevelState", "GameLoopState"}));
    EXPECT_FALSE(first);
    EXPECT_TRUE(Player());
}

TEST_F(LevelFlow, AStoredLevelThisBuildLacksLeadsBackToTheMenu) {
    StoreProgress(R"({"GameProgress":{"CurrentScene":"Cellar_9"}})");
    StartGame();
    WaitForScene("Menu");
    LogCapture log;
    ASSERT_TRUE(Click("ContinueButton"));
    // The menu is already the current scene here, so its name alone cannot tell the return from
    // the start. These ticks let the failed load begin first.
    Ticks(3);
    WaitForScene("Menu");
    EXPECT_TRUE(log.HasError("Cellar_9"));
    EXPECT_EQ(LastStates(2), (std::vector<std::string>{"UnloadLevelState", "LoadMenuState"}));
}

TEST_F(LevelFlow, AnUnreadableStoredRecordIsKeptAsideAndTheGameStartsFresh) {
    // One closing brace is missing, so the text does not parse as JSON. The raw text is what must
    // turn up again under the set-aside key.
    StoreProgress(R"({"GameProgress":{"CurrentScene":5})");
    LogCapture log;
    StartGame();
    WaitForScene("Menu");
    EXPECT_TRUE(log.HasError("could not be read"));
    std::ifstream file(folder / "prefs.json");
    const nlohmann::json prefs = nlohmann::json::parse(file);
    bool keptAside = false;
    // Searches by prefix because the rest of the key is not fixed by the test; the value must
    // equal the stored text character for character.
    for (const auto& [key, value] : prefs.items())
        keptAside =
            keptAside || (key.starts_with("Progress.unreadable-") && value == R"({"GameProgress":{"CurrentScene":5})");
    EXPECT_TRUE(keptAside);
}

TEST_F(LevelFlow, TheDifficultyChosenInTheMenuIsStoredByTheFirstSaveOfTheGame) {
    StartGame();
    WaitForScene("Menu");
    auto* complexity = ServiceLocator::Container().GetService<Infrastructure::Services::ComplexityService>();
    ASSERT_TRUE(complexity->CurrentComplexityLevel); // the menu's default preset
    ASSERT_TRUE(Click("HardButton"));
    // Copied as a number, so the later checks compare with the value picked in the menu even if
    // the service holds another object by then.
    const float hardWalk = complexity->CurrentComplexityLevel->WalkingSpeed;
    ASSERT_TRUE(Click("NewGameButton"));
    WaitForScene("Room_1");
    EXPECT_EQ(StoredProgress()["GameProgress"]["Complexity"], nullptr); // the reset stores no difficulty
    EXPECT_FLOAT_EQ(complexity->CurrentComplexityLevel->WalkingSpeed, hardWalk);
    // The new game left the choice in the service alone; this save is what carries it into the
    // record.
    ServiceLocator::Container().GetService<Infrastructure::Services::ISaveLoadService>()->SaveProgress();
    EXPECT_FLOAT_EQ(StoredProgress()["GameProgress"]["Complexity"]["WalkingSpeed"].get<float>(), hardWalk);
}

TEST_F(LevelFlow, EscapePausesTheLevelAndPressedAgainResumesIt) {
    StartNewGame();
    // One full key stroke: down for a frame, then up for a frame. Without the release the next
    // call would not be a new press.
    auto press = [this] {
        Input().QueueKey(Engine::Key::Escape, true);
        Ticks(1);
        Input().QueueKey(Engine::Key::Escape, false);
        Ticks(1);
    };
    press();
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    press();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    // The third press shows that resuming leaves the key ready to pause again.
    press();
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
}
