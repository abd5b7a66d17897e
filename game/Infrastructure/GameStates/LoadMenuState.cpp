#include "Infrastructure/GameStates/LoadMenuState.h"

#include "Audio/Music.h"
#include "core/Application.h"
#include "core/Debug.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "GlobalConstants/LevelNames.h"
#include "GlobalConstants/ResourcesConstants.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/GameStates/LevelLoadFailure.h"
#include "Infrastructure/SceneLoader.h"
#include "MainMenu/MainMenu.h"
#include "Settings/LocalizationController.h"
#include "Settings/QualityController.h"
#include "Settings/SensitivityController.h"
#include "Settings/VolumeController.h"

#include <fmt/format.h>

#include <iostream>

namespace Infrastructure::GameStates {

void LoadMenuState::Enter() {
    // A level left from its pause panel leaves game time stopped; the menu and its curtain fade need it running.
    Engine::Time::SetTimeScale(1.0f);
    _gameFactory->Cleanup();
    _sceneLoader->Load(
        LevelNames::MENULEVEL, [this] { OnLoaded(); }, [](const std::string& reason) { NoMenu(reason); });
}

void LoadMenuState::OnLoaded() {
    // A level that failed to load may have left the record reset (a new game): the menu offers the save as it was.
    if (_levelLoadFailure.pending())
        _levelLoadFailure.RecordBefore.Restore(*_saveLoadService);
    InitGameWorld();
    InformProgressReaders();
    HideCurtain();
}

void LoadMenuState::NoMenu(const std::string& reason) {
    // Without its menu the game cannot go anywhere: end it with the reason rather than leave the curtain up.
    const std::string message = fmt::format("The main menu could not be loaded ({}); the game ends.", reason);
    Engine::Debug::LogError(message);
    std::cerr << "quietrooms: " << message << std::endl;
    Engine::Application::Quit();
}

void LoadMenuState::InitGameWorld() {
    Engine::GameObject* menu = _gameFactory->CreateFromResource(ResourcesConstants::MENU);
    if (!menu)
        return;
    if (auto* mainMenu = menu->GetComponentInChildren<MainMenu>()) {
        mainMenu->Construct(_gameStateMachine, *_saveLoadService);
        if (_levelLoadFailure.pending())
            mainMenu->ShowLevelLoadFailure(_levelLoadFailure.Level, _levelLoadFailure.ReasonKey);
    }
    _levelLoadFailure = {};
    AddSaver(menu->GetComponentInChildren<Settings::LocalizationController>(true));
    AddSaver(menu->GetComponentInChildren<Settings::VolumeController>(true));
    AddSaver(menu->GetComponentInChildren<Settings::SensitivityController>(true));
    AddSaver(menu->GetComponentInChildren<Settings::QualityController>(true));
    if (!_gameFactory->Music())
        _gameFactory->SetMusic(_gameFactory->CreateFromResource(ResourcesConstants::MUSIC));
    PlayMusic(&Audio::Music::PlayMenu);
}

void LoadMenuState::AddSaver(Services::ISavedProgress* saver) {
    if (saver)
        _gameFactory->AddProgressSaver(saver);
}

} // namespace Infrastructure::GameStates
