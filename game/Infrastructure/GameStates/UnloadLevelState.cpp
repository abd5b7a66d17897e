/*
 * Clears a finished level in two steps: the scene is swapped for an empty one under the curtain,
 * then a callback removes the player, empties the per-level services and enters the next state.
 * Both outcomes of the scene load reach that callback, so the state machine moves on either way.
 */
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
#include "core/Debug.h"

#include <fmt/format.h>

namespace Infrastructure::GameStates {

namespace {
constexpr const char* UNLOAD_STATE = "UnloadLevelState";
}

void UnloadLevelState::Enter(std::string payload) {
    ShowCurtain();
    // The callbacks copy the payload because they may run after Enter has returned.
    _sceneLoader->Load(
        UNLOAD_SCENE, [this, payload] { Unloaded(payload); },
        [this, payload](const std::string& reason) {
            // The empty scene only clears the level away before the next load, which replaces the level as well.
            Engine::Debug::LogError(
                fmt::format("The scene '{}' could not be loaded ({}); going on without it.", UNLOAD_SCENE, reason));
            Unloaded(payload);
        });
}

void UnloadLevelState::Unloaded(const std::string& loadedName) {
    if (Engine::Ref<Engine::GameObject> player = _gameFactory->Player()) {
        _gameFactory->DestroyObject(*player);
        _gameFactory->SetPlayer(nullptr);
    }
    Services::ServiceLocator& services = Services::ServiceLocator::Container();
    // Clearing also re-arms LoadProgress, which takes the record once after each Clear; without it
    // the next level would keep the old items. The notes work the same way.
    if (auto* inventory = services.Require<Services::PlayerInventory>(UNLOAD_STATE))
        inventory->Clear();
    if (auto* quests = services.Require<Services::QuestService>(UNLOAD_STATE))
        quests->Clear();
    if (auto* notes = services.Require<Services::NotesService>(UNLOAD_STATE))
        notes->Clear();
    // Any other name is only compared, not passed on: LoadLevelState entered without a payload
    // loads the scene stored as current.
    if (loadedName == LevelNames::MENULEVEL)
        _gameStateMachine.Enter<LoadMenuState>();
    else
        _gameStateMachine.Enter<LoadLevelState>();
}

} // namespace Infrastructure::GameStates
