#include "Infrastructure/GameStates/LoadMenuState.h"

#include "Audio/Music.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "GlobalConstants/LevelNames.h"
#include "GlobalConstants/ResourcesConstants.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/SceneLoader.h"
#include "MainMenu/MainMenu.h"
#include "Settings/LocalizationController.h"
#include "Settings/QualityController.h"
#include "Settings/SensitivityController.h"
#include "Settings/VolumeController.h"

namespace Infrastructure::GameStates {

void LoadMenuState::Enter() {
    // A level left from its pause panel leaves game time stopped; the menu and its curtain fade need it running.
    Engine::Time::SetTimeScale(1.0f);
    _gameFactory.Cleanup();
    _sceneLoader->Load(LevelNames::MENULEVEL, [this] { OnLoaded(); });
}

void LoadMenuState::OnLoaded() {
    InitGameWorld();
    InformProgressReaders();
    HideCurtain();
}

void LoadMenuState::InitGameWorld() {
    Engine::GameObject* menu = _gameFactory.CreateFromResource(ResourcesConstants::MENU);
    if (!menu)
        return;
    if (auto* mainMenu = menu->GetComponentInChildren<MainMenu>())
        mainMenu->Construct(_gameStateMachine, _saveLoadService);
    AddSaver(menu->GetComponentInChildren<Settings::LocalizationController>(true));
    AddSaver(menu->GetComponentInChildren<Settings::VolumeController>(true));
    AddSaver(menu->GetComponentInChildren<Settings::SensitivityController>(true));
    AddSaver(menu->GetComponentInChildren<Settings::QualityController>(true));
    if (!_gameFactory.Music())
        _gameFactory.SetMusic(_gameFactory.CreateFromResource(ResourcesConstants::MUSIC));
    PlayMusic(&Audio::Music::PlayMenu);
}

void LoadMenuState::AddSaver(Services::ISavedProgress* saver) {
    if (saver)
        _gameFactory.AddProgressSaver(saver);
}

} // namespace Infrastructure::GameStates
