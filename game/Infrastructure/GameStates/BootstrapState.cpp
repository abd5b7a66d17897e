/*
 * Creates the game's services and registers them while the state is being constructed, then on
 * entry loads the start-up scene and moves on to LoadProgressState from the load's callback.
 * Registration cannot wait for Enter, because the state machine takes the factory and the
 * save/load service from the registry as soon as this state is built.
 */
#include "Infrastructure/GameStates/BootstrapState.h"

#include "Infrastructure/Factory/GameFactory.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/GameStates/LoadProgressState.h"
#include "Infrastructure/SceneLoader.h"
#include "Infrastructure/Services/AssetProvider.h"
#include "Infrastructure/Services/ComplexityService.h"
#include "Infrastructure/Services/DialogueService.h"
#include "Infrastructure/Services/EventBus.h"
#include "Infrastructure/Services/NotesService.h"
#include "Infrastructure/Services/PlayerInventory.h"
#include "Infrastructure/Services/QuestService.h"
#include "Infrastructure/Services/SaveLoadService.h"
#include "Infrastructure/Services/ServiceLocator.h"

namespace Infrastructure::GameStates {

using namespace Services;

BootstrapState::BootstrapState(GameStateMachine& gameStateMachine, std::shared_ptr<SceneLoader> sceneLoader,
                               ServiceLocator& serviceLocator, ICoroutineRunner& coroutineRunner,
                               StaticData::ItemList* itemList, QuestList* questList, NoteList* noteList)
    : _serviceLocator(serviceLocator), _gameStateMachine(gameStateMachine), _sceneLoader(std::move(sceneLoader)),
      _coroutineRunner(coroutineRunner), _itemList(itemList), _questList(questList), _noteList(noteList) {
    // Has to stay in the body: the item, quest and note lists that the services are built with are
    // set by the initializer list above.
    RegisterServices();
}

// The callback captures `this`, so the state must still exist when the scene load completes.
void BootstrapState::Enter() { _sceneLoader->Load(INITIAL_SCENE, [this] { EnterLoadProgressState(); }); }

void BootstrapState::EnterLoadProgressState() { _gameStateMachine.Enter<LoadProgressState>(); }

void BootstrapState::RegisterServices() {
    // The first three lines depend on each other in order: the factory is built on the asset
    // provider, and the save/load service on the factory.
    auto assetProvider = Register<IAssetProvider>(std::make_shared<AssetProvider>());
    auto gameFactory = Register<Factory::IGameFactory>(std::make_shared<Factory::GameFactory>(*assetProvider));
    Register<ISaveLoadService>(std::make_shared<SaveLoadService>(*gameFactory));
    Register<PlayerInventory>(std::make_shared<PlayerInventory>(_itemList));
    Register<DialogueService>(std::make_shared<DialogueService>(_coroutineRunner));
    Register<EventBus>(std::make_shared<EventBus>());
    Register<QuestService>(std::make_shared<QuestService>(_questList));
    Register<NotesService>(std::make_shared<NotesService>(_noteList));
    Register<ComplexityService>(std::make_shared<ComplexityService>());
}

} // namespace Infrastructure::GameStates
