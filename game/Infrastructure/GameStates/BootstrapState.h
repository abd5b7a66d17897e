#pragma once

#include "Infrastructure/GameStates/IState.h"

#include <memory>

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
class ServiceLocator;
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
    void EnterLoadProgressState();

    Services::ServiceLocator& _serviceLocator;
    GameStateMachine& _gameStateMachine;
    std::shared_ptr<SceneLoader> _sceneLoader;
    Services::ICoroutineRunner& _coroutineRunner;
    StaticData::ItemList* _itemList;
    QuestList* _questList;
    NoteList* _noteList;
};

} // namespace Infrastructure::GameStates
