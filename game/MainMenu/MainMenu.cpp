/*
 * Wires the main menu's buttons to the game state machine and the save service, and shows why a
 * level could not be loaded. Construct has to run before any button is used, because it stores the
 * two services that the click handlers call. The handlers then either enter the level-loading
 * state, save and reset progress, or leave the game for the store page or the desktop.
 */
#include "MainMenu/MainMenu.h"

#include "core/Application.h"
#include "core/Debug.h"
#include "core/GameObject.h"
#include "data/Trace.h"
#include "Infrastructure/Data/DataExtentions.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/GameStates/LoadLevelState.h"
#include "Infrastructure/Services/ISaveLoadService.h"
#include "MainMenu/StorePage.h"
#include "ui/Text.h"

#include <string_view>

namespace {
constexpr const char* FIRST_LEVEL = "Room_1";

// Replaces the first "{0}" only: "Cannot open {0}" with "Room_1" becomes "Cannot open Room_1". A
// text without the placeholder comes back unchanged.
std::string WithLevelName(std::string text, const std::string& levelName) {
    constexpr std::string_view PLACEHOLDER = "{0}";
    if (const std::size_t at = text.find(PLACEHOLDER); at != std::string::npos)
        text.replace(at, PLACEHOLDER.size(), levelName);
    return text;
}

// A button that is not set is logged by name and skipped, so the others are still wired.
void AddClick(const Engine::Ref<Engine::Button>& button, const char* name, std::function<void()> listener) {
    if (button)
        button->onClick().AddListener(std::move(listener));
    else
        Engine::Debug::LogError(std::string("MainMenu: the ") + name + " button is not set.");
}
} // namespace

void MainMenu::Construct(Infrastructure::GameStateMachine& gameStateMachine,
                         Infrastructure::Services::ISaveLoadService& saveLoadService) {
    _gameStateMachine = &gameStateMachine;
    _saveLoadService = &saveLoadService;
    AddClick(_newGameButton, "new game", [this] { NewGame(); });
    AddClick(_quitButton, "quit", [] { Engine::Application::Quit(); });
    AddClick(_backSettingsButton, "back", [this] { BackFromSettings(); });
    // Reads the save service, so it has to come after the assignments above.
    OfferContinue();
    AddClick(_rateButton, "rate", [this] { OpenStorePage(); });
}

void MainMenu::NewGame() {
    _gameStateMachine->Enter<Infrastructure::GameStates::LoadLevelState, std::string>(FIRST_LEVEL);
    // The level has only started loading: it reads the fresh game part once it is there.
    _saveLoadService->ResetProgress();
}

void MainMenu::BackFromSettings() {
    _saveLoadService->SaveProgress();
    if (std::shared_ptr<Infrastructure::Data::PlayerProgress> stored = _saveLoadService->LoadProgress())
        Engine::Debug::Log(Infrastructure::Data::DataExtentions::ToJson(*stored));
}

// Leaves the button as it was when there is no record or the record's scene is still the first
// level; a record at "Room_2" switches it on. Unlike the other buttons, one that is not set is
// passed over without a log.
void MainMenu::OfferContinue() {
    const Infrastructure::Data::PlayerProgress* progress = _saveLoadService->Progress();
    if (!progress || progress->GameProgress.CurrentScene == FIRST_LEVEL || !_continueButton)
        return;
    _continueButton->SetInteractable(true);
    _continueButton->onClick().AddListener(
        [this] { _gameStateMachine->Enter<Infrastructure::GameStates::LoadLevelState>(); });
}

void MainMenu::ShowLevelLoadFailure(const std::string& levelName, const std::string& reasonKey) {
    Engine::LocalizeStringEvent* line = _loadFailedText.get();
    if (!line) {
        Engine::Debug::LogError("MainMenu: the line for a level that could not be loaded is not set.");
        return;
    }
    // An earlier failure's listener still holds that level's name and would write its own text on
    // the next update.
    line->OnUpdateString().RemoveAllListeners();
    // The name is captured by value because the listener outlives this call and runs again
    // whenever the string changes.
    line->OnUpdateString().AddListener([line, levelName](const std::string& entry) {
        const std::string text = WithLevelName(entry, levelName);
        if (Engine::Text* shown = line->text())
            shown->SetText(text);
        Engine::Trace::Write("menu_notice", {{"text", text}});
    });
    line->gameObject().SetActive(true);
    // Set last, once the listener is in place, so that the first text also gets the level's name.
    line->SetEntry(reasonKey);
}

void MainMenu::OpenStorePage() {
    if (_storePage)
        Engine::Application::OpenURL(_storePage->Url);
    else
        Engine::Debug::LogError("MainMenu: no store page is set.");
}

void MainMenu::Describe(Engine::TypeBuilder<MainMenu>& type) {
    type.Field("_newGameButton", &MainMenu::_newGameButton)
        .Field("_continueButton", &MainMenu::_continueButton)
        .Field("_quitButton", &MainMenu::_quitButton)
        .Field("_backSettingsButton", &MainMenu::_backSettingsButton)
        .Field("_rateButton", &MainMenu::_rateButton)
        .Field("_loadFailedText", &MainMenu::_loadFailedText)
        .Field("_storePage", &MainMenu::_storePage);
}
