#include "Infrastructure/GameStates/UnloadLevelState.h"

#include "GlobalConstants/LevelNames.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/GameStates/LoadMenuState.h"
#include "Infrastructure/SceneLoader.h"
#include "Infrastructure/Services/NotesService.h"
#include "Infrastructure/Services/PlayerInventory.h"
#include "Infrastructure/Services/QuestService.h"
#include "Infrastructure/Services/ServiceLocator.h"

namespace Infrastructure::GameStates {

void UnloadLevelState::Enter(std::string payload) {
    ShowCurtain();
    _sceneLoader->Load(UNLOAD_SCENE, [this, payload] { Unloaded(payload); });
}

void UnloadLevelState::Unloaded(const std::string& loadedName) {
    if (Engine::Ref<Engine::GameObject> player = _gameFactory.Player()) {
        _gameFactory.DestroyObject(*player);
        _gameFactory.SetPlayer(nullptr);
    }
    Services::ServiceLocator& services = Services::ServiceLocator::Container();
    services.GetService<Services::PlayerInventory>()->Clear();
    services.GetService<Services::QuestService>()->Clear();
    services.GetService<Services::NotesService>()->Clear();
    if (loadedName == LevelNames::MENULEVEL)
        _gameStateMachine.Enter<LoadMenuState>();
    else
        _gameStateMachine.Enter<LoadLevelState>();
}

} // namespace Infrastructure::GameStates
