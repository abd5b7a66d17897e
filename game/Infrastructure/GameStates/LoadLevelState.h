#pragma once

#include "core/Ref.h"
#include "Infrastructure/GameStates/IPayState.h"

#include <memory>
#include <string>
#include <vector>

class CameraCulling;
class CurtainLoader;
class HUD_Element;
namespace Audio {
class Music;
}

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

/// Loads a level (the named one, or the one stored as the current scene), then sets it up: the player, the
/// saving participants and their record, and the game loop.
class LoadLevelState : public IPayState<std::string> {
public:
    LoadLevelState(GameStateMachine& gameStateMachine, std::shared_ptr<SceneLoader> sceneLoader,
                   Factory::IGameFactory& gameFactory, Services::ISaveLoadService& saveLoadService,
                   Engine::Ref<CurtainLoader> curtainLoader);
    ~LoadLevelState() override;

    void Enter() override;
    void Enter(std::string payload) override;
    void Exit() override;

    /// Hands the current record to every saving participant, in list order.
    static void InformProgressReaders(Factory::IGameFactory& gameFactory, Services::ISaveLoadService& saveLoadService);

protected:
    virtual void OnLoaded();
    virtual void InitGameWorld();
    virtual void FindAllSavers();
    void InformProgressReaders();
    static bool IsLevelInBuild(const std::string& levelName);
    /// Plays a track on the music player the menu created, if there is one.
    void PlayMusic(void (Audio::Music::*track)());
    void ShowCurtain();
    void HideCurtain();

    GameStateMachine& _gameStateMachine;
    std::shared_ptr<SceneLoader> _sceneLoader;
    Engine::Ref<CurtainLoader> _curtainLoader;
    Factory::IGameFactory& _gameFactory;
    Services::ISaveLoadService& _saveLoadService;
    /// The markers of the loaded level; one list for the state's whole life, refilled on every level load and
    /// read by the current culling.
    std::vector<Engine::Ref<HUD_Element>> _hudElements;
    std::unique_ptr<CameraCulling> _cameraCulling;
};

} // namespace Infrastructure::GameStates
