#include "Infrastructure/GameStates/LoadMenuState.h"

#include "core/GameObject.h"
#include "core/Time.h"
#include "GlobalConstants/LevelNames.h"
#include "GlobalConstants/ResourcesConstants.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/SceneLoader.h"
#include "MainMenu/MainMenu.h"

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
    // The settings controllers join the participants here, and the music player starts, once they exist.
}

} // namespace Infrastructure::GameStates
