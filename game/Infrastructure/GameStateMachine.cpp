/*
 * Builds the table of game states and names them for the log and the trace. The constructor adds
 * the bootstrap state first, takes shares of the factory and the save service from the registry,
 * and hands them to the later states that need them. The templates in the header then find a state
 * by its type and call the name and trace helpers here.
 */
#include "Infrastructure/GameStateMachine.h"

#include "core/TypeNames.h"
#include "data/Trace.h"
#include "Curtain/CurtainLoader.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/GameStates/BootstrapState.h"
#include "Infrastructure/GameStates/GameLoopState.h"
#include "Infrastructure/GameStates/LoadLevelState.h"
#include "Infrastructure/GameStates/LoadMenuState.h"
#include "Infrastructure/GameStates/LoadProgressState.h"
#include "Infrastructure/GameStates/RestartLevelState.h"
#include "Infrastructure/GameStates/UnloadLevelState.h"
#include "Infrastructure/Services/ISaveLoadService.h"
#include "Infrastructure/Services/ServiceLocator.h"

namespace Infrastructure {

using namespace GameStates;

GameStateMachine::GameStateMachine(std::shared_ptr<SceneLoader> sceneloader, Services::ServiceLocator& services,
                                   Services::ICoroutineRunner& coroutineRunner,
                                   Engine::Ref<CurtainLoader> curtainLoader, StaticData::ItemList* itemList,
                                   QuestList* questList, NoteList* noteList)
    : _coroutineRunner(coroutineRunner), _curtainLoader(curtainLoader) {
    // The bootstrap state registers the services that every later state takes from the registry.
    Add(std::make_unique<BootstrapState>(*this, sceneloader, services, _coroutineRunner, itemList, questList,
                                         noteList));
    // Each state keeps its own share of the two services, so a later registration never frees them under it.
    std::shared_ptr<Factory::IGameFactory> factory = services.Share<Factory::IGameFactory>();
    std::shared_ptr<Services::ISaveLoadService> saveLoad = services.Share<Services::ISaveLoadService>();
    if (!factory || !saveLoad) {
        // Without them no later state can work; entering one then says that it is not in the table.
        services.Require<Factory::IGameFactory>("GameStateMachine");
        services.Require<Services::ISaveLoadService>("GameStateMachine");
        // The table then holds BootstrapState alone; ChangeState logs an error for another type
        // and keeps the active state.
        return;
    }
    Add(std::make_unique<LoadProgressState>(*this, saveLoad));
    // The menu, load and unload states get the same _levelLoadFailure object, so a failure stored
    // by one is there for the others.
    Add(std::make_unique<LoadMenuState>(*this, sceneloader, factory, saveLoad, _curtainLoader, _levelLoadFailure));
    Add(std::make_unique<LoadLevelState>(*this, sceneloader, factory, saveLoad, _curtainLoader, _levelLoadFailure));
    Add(std::make_unique<UnloadLevelState>(*this, sceneloader, factory, saveLoad, _curtainLoader, _levelLoadFailure));
    Add(std::make_unique<GameLoopState>(*this));
    Add(std::make_unique<RestartLevelState>(*this, sceneloader, factory, saveLoad));
}

GameStateMachine::~GameStateMachine() = default;

// Cuts the scope off after the last "::", so "GameStates::GameLoopState" gives "GameLoopState"; a
// name without a scope is returned whole.
std::string GameStateMachine::StateName(std::type_index type) {
    std::string name = Engine::TypeNames::Of(type);
    const std::size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

// Enter calls this after the old state's Exit and before the new state's Enter, so when an Enter
// enters a further state, the outer one is written first.
void GameStateMachine::Trace(std::type_index type) {
    Engine::Trace::WriteTimed("state_entered", {{"state", StateName(type)}});
}

} // namespace Infrastructure
