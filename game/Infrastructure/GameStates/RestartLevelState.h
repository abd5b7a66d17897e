#pragma once

#include "Infrastructure/GameStates/IState.h"

#include <memory>

namespace Infrastructure {
class GameStateMachine;
class SceneLoader;
namespace Factory {
class IGameFactory;
}
namespace Services {
class ISaveLoadService;
}
} // namespace Infrastructure

namespace Infrastructure::GameStates {

/// Re-applies the current record to every participant without loading a scene, then resumes the game loop.
class RestartLevelState final : public IState {
public:
    RestartLevelState(GameStateMachine& gameStateMachine, const std::shared_ptr<SceneLoader>& sceneLoader,
                      std::shared_ptr<Factory::IGameFactory> gameFactory,
                      std::shared_ptr<Services::ISaveLoadService> saveLoadService);
    void Enter() override;
    void Exit() override {}

private:
    GameStateMachine& _gameStateMachine;
    std::shared_ptr<Factory::IGameFactory> _gameFactory;
    std::shared_ptr<Services::ISaveLoadService> _saveLoadService;
};

} // namespace Infrastructure::GameStates
