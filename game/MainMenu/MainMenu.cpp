#include "MainMenu/MainMenu.h"

#include "core/Application.h"
#include "core/Debug.h"
#include "Infrastructure/Data/DataExtentions.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/GameStates/LoadLevelState.h"
#include "Infrastructure/Services/ISaveLoadService.h"
#include "MainMenu/StorePage.h"

namespace {
constexpr const char* FIRST_LEVEL = "Room_1";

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

void MainMenu::OfferContinue() {
    const Infrastructure::Data::PlayerProgress* progress = _saveLoadService->Progress();
    if (!progress || progress->GameProgress.CurrentScene == FIRST_LEVEL || !_continueButton)
        return;
    _continueButton->SetInteractable(true);
    _continueButton->onClick().AddListener(
        [this] { _gameStateMachine->Enter<Infrastructure::GameStates::LoadLevelState>(); });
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
        .Field("_storePage", &MainMenu::_storePage);
}
