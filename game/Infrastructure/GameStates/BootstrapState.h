#pragma once

#include "Infrastructure/GameStates/IState.h"

#include "Infrastructure/Services/ServiceLocator.h"

#include <memory>
#include <vector>

class NoteList;
class QuestList;
namespace StaticData {
class ItemList;
}

namespace Infrastructure {
class GameStateMachine;
class SceneLoader;
namespace Services {
class ICoroutineRunner;
} // namespace Services
} // namespace Infrastructure

namespace Infrastructure::GameStates {

/// The first state: fills the registry with every service when built, and on entry asks for the start-up
/// scene before going on to load the progress.
class BootstrapState final : public IState {
public:
    static constexpr const char* INITIAL_SCENE = "Initialization";

    BootstrapState(GameStateMachine& gameStateMachine, std::shared_ptr<SceneLoader> sceneLoader,
                   Services::ServiceLocator& serviceLocator, Services::ICoroutineRunner& coroutineRunner,
                   StaticData::ItemList* itemList, QuestList* questList, NoteList* noteList);

    void Enter() override;
    void Exit() override {}

private:
    void RegisterServices();
    /// Registers the service and keeps a share of it: the services built here refer to one another by reference, so
    /// they stay alive together for as long as this game flow does, whatever is registered after them.
    template <typename TService>
    std::shared_ptr<TService> Register(std::shared_ptr<TService> service) {
        _serviceLocator.RegisterService<TService>(service);
        _registered.push_back(service);
        return service;
    }
    void EnterLoadProgressState();

    Services::ServiceLocator& _serviceLocator;
    GameStateMachine& _gameStateMachine;
    std::shared_ptr<SceneLoader> _sceneLoader;
    Services::ICoroutineRunner& _coroutineRunner;
    StaticData::ItemList* _itemList;
    QuestList* _questList;
    NoteList* _noteList;
    std::vector<std::shared_ptr<Services::IService>> _registered;
};

} // namespace Infrastructure::GameStates
