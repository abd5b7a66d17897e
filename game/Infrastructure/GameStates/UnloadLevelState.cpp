#include "Infrastructure/GameStates/UnloadLevelState.h"

#include "GlobalConstants/LevelNames.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/GameStates/LoadMenuState.h"
#include "Infrastructure/SceneLoader.h"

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
    // The inventory, quest and notes services are cleared here once they keep state.
    if (loadedName == LevelNames::MENULEVEL)
        _gameStateMachine.Enter<LoadMenuState>();
    else
        _gameStateMachine.Enter<LoadLevelState>();
}

} // namespace Infrastructure::GameStates
