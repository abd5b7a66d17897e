/*
 * Builds the game's flow once: Awake checks that no other start-up component exists, creates the
 * scene loader and the state machine, and enters BootstrapState. Describe binds the curtain and
 * the three lists to named fields, whose values Awake hands to the state machine.
 */
#include "Infrastructure/GameBootstraper.h"

#include "core/Debug.h"
#include "core/World.h"
#include "Curtain/CurtainLoader.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/GameStates/BootstrapState.h"
#include "Infrastructure/SceneLoader.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "StaticData/ItemList.h"
#include "StaticData/NoteList.h"
#include "StaticData/QuestList.h"

#include <fmt/format.h>

namespace Infrastructure {

GameBootstraper::GameBootstraper() = default;
// Defined here because destroying the unique_ptr member needs the complete GameStateMachine, which
// the header only declares.
GameBootstraper::~GameBootstraper() = default;

void GameBootstraper::Awake() {
    // The count includes this component: 1 means it is alone, 2 that another exists.
    if (Engine::World::Current().FindObjectsOfType<GameBootstraper>(true).size() > 1) {
        // The start-up scene came back while the game runs: a second flow beside the first would register the
        // services again and fight over every scene load.
        Engine::Debug::LogError(
            fmt::format("A second start-up component on '{}' is ignored: the game is already running.", Path()));
        // Leaves _gameStateMachine empty, so StateMachine() returns null on the ignored component.
        return;
    }
    _sceneLoader = std::make_shared<SceneLoader>(*this);
    Services::ServiceLocator& services = Services::ServiceLocator::Container();
    auto gameStateMachine = std::make_unique<GameStateMachine>(_sceneLoader, services, *this, _curtainLoader,
                                                               _itemList, _questList, _noteList);
    // Stored before the first state is entered, so StateMachine() already returns it to code
    // running inside Enter.
    _gameStateMachine = std::move(gameStateMachine);
    _gameStateMachine->Enter<GameStates::BootstrapState>();
    Engine::World::Current().DontDestroyOnLoad(gameObject());
}

void GameBootstraper::Describe(Engine::TypeBuilder<GameBootstraper>& type) {
    type.Field("_curtainLoader", &GameBootstraper::_curtainLoader)
        .Field("_itemList", &GameBootstraper::_itemList)
        .Field("_questList", &GameBootstraper::_questList)
        .Field("_noteList", &GameBootstraper::_noteList);
}

} // namespace Infrastructure
