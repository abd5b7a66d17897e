#pragma once

#include "core/Ref.h"
#include "Infrastructure/GameStates/IPayState.h"
#include "Infrastructure/GameStates/RecordSnapshot.h"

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
class ISavedProgress;
} // namespace Services
} // namespace Infrastructure

namespace Infrastructure::GameStates {

struct LevelLoadFailure;

/// Loads a level (the named one, or the one stored as the current scene), then sets it up: the player, the
/// saving participants and their record, and the game loop. A level that cannot be loaded (not a level, not in the
/// build, its scene or a record it needs broken) leads back to the main menu, which says so.
class LoadLevelState : public IPayState<std::string> {
public:
    /// Entries of the "UI" string table that the main menu shows when a level could not be loaded.
    static constexpr const char* LOAD_FAILED_NOT_A_LEVEL = "LevelLoad_NotALevel";
    static constexpr const char* LOAD_FAILED_NOT_IN_BUILD = "LevelLoad_NotInBuild";
    static constexpr const char* LOAD_FAILED_BROKEN = "LevelLoad_Broken";

    /// The state holds its share of the factory and the save/load service: they stay alive while it does.
    LoadLevelState(GameStateMachine& gameStateMachine, std::shared_ptr<SceneLoader> sceneLoader,
                   std::shared_ptr<Factory::IGameFactory> gameFactory,
                   std::shared_ptr<Services::ISaveLoadService> saveLoadService,
                   Engine::Ref<CurtainLoader> curtainLoader, LevelLoadFailure& levelLoadFailure);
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
    void AddServiceSaver(Services::ISavedProgress* saver);
    /// Empty when `levelName` names a level of this build; otherwise the string-table key that says why not.
    static std::string WhyNotALevel(const std::string& levelName);
    void OnLoadFailed(const std::string& levelName, const std::string& reason);
    /// Notes the failure for the main menu and goes back to it through the empty scene.
    void ReturnToMenu(const std::string& levelName, const std::string& reasonKey);
    /// Plays a track on the music player the menu created, if there is one.
    void PlayMusic(void (Audio::Music::*track)());
    void ShowCurtain();
    void HideCurtain();

    GameStateMachine& _gameStateMachine;
    std::shared_ptr<SceneLoader> _sceneLoader;
    Engine::Ref<CurtainLoader> _curtainLoader;
    std::shared_ptr<Factory::IGameFactory> _gameFactory;
    std::shared_ptr<Services::ISaveLoadService> _saveLoadService;
    LevelLoadFailure& _levelLoadFailure;
    /// The record when this load began, for a load that fails.
    RecordSnapshot _recordBefore;
    /// The markers of the loaded level; one list for the state's whole life, refilled on every level load and
    /// read by the current culling.
    std::vector<Engine::Ref<HUD_Element>> _hudElements;
    std::unique_ptr<CameraCulling> _cameraCulling;
};

} // namespace Infrastructure::GameStates
