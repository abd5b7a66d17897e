#include "Infrastructure/GameStates/LoadMenuState.h"

#include "GlobalConstants/LevelNames.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/SceneLoader.h"

namespace Infrastructure::GameStates {

void LoadMenuState::Enter() {
    _gameFactory.Cleanup();
    _sceneLoader->Load(LevelNames::MENULEVEL, [this] { OnLoaded(); });
}

void LoadMenuState::OnLoaded() {
    InitGameWorld();
    InformProgressReaders();
    HideCurtain();
}

void LoadMenuState::InitGameWorld() {
    // The menu object, its settings participants and the music player come with the main menu.
}

} // namespace Infrastructure::GameStates
