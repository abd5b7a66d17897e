#include "Infrastructure/GameStates/LoadLevelState.h"

#include "core/World.h"
#include "Curtain/CurtainLoader.h"
#include "GlobalConstants/ResourcesConstants.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/GameStates/GameLoopState.h"
#include "Infrastructure/SceneLoader.h"
#include "Infrastructure/Services/ComplexityService.h"
#include "Infrastructure/Services/ISaveLoadService.h"
#include "Infrastructure/Services/ISavedProgress.h"
#include "Infrastructure/Services/NotesService.h"
#include "Infrastructure/Services/PlayerInventory.h"
#include "Infrastructure/Services/QuestService.h"
#include "Infrastructure/Services/ServiceLocator.h"

namespace Infrastructure::GameStates {

using Services::ServiceLocator;

LoadLevelState::LoadLevelState(GameStateMachine& gameStateMachine, std::shared_ptr<SceneLoader> sceneLoader,
                               Factory::IGameFactory& gameFactory, Services::ISaveLoadService& saveLoadService,
                               Engine::Ref<CurtainLoader> curtainLoader)
    : _gameStateMachine(gameStateMachine), _sceneLoader(std::move(sceneLoader)), _curtainLoader(curtainLoader),
      _gameFactory(gameFactory), _saveLoadService(saveLoadService) {}

void LoadLevelState::Enter() {
    std::shared_ptr<Data::PlayerProgress> stored = _saveLoadService.LoadProgress();
    Enter(stored ? stored->GameProgress.CurrentScene : Data::GameProgress().CurrentScene);
}

void LoadLevelState::Enter(std::string payload) {
    ShowCurtain();
    _gameFactory.Cleanup();
    _sceneLoader->Load(payload, [this] { OnLoaded(); });
}

void LoadLevelState::Exit() { HideCurtain(); }

void LoadLevelState::OnLoaded() {
    InitGameWorld();
    InformProgressReaders();
    _gameStateMachine.Enter<GameLoopState>();
}

void LoadLevelState::InitGameWorld() {
    if (!_gameFactory.Player()) {
        Engine::GameObject* player = _gameFactory.CreateFromResource(ResourcesConstants::PLAYER_MOBILE);
        _gameFactory.SetPlayer(player);
        if (player)
            Engine::World::Current().DontDestroyOnLoad(*player);
    }
    ServiceLocator& services = ServiceLocator::Container();
    _gameFactory.AddProgressSaver(services.GetService<Services::PlayerInventory>());
    _gameFactory.AddProgressSaver(services.GetService<Services::ComplexityService>());
    _gameFactory.AddProgressSaver(services.GetService<Services::QuestService>());
    _gameFactory.AddProgressSaver(services.GetService<Services::NotesService>());
    FindAllSavers();
}

void LoadLevelState::FindAllSavers() {
    for (Engine::Component* component : Engine::World::Current().FindObjectsOfType<Engine::Component>())
        if (auto* saver = dynamic_cast<Services::ISavedProgress*>(component))
            _gameFactory.AddProgressSaver(saver);
}

void LoadLevelState::InformProgressReaders() {
    Data::PlayerProgress* progress = _saveLoadService.Progress();
    if (!progress)
        return;
    for (Services::ISavedProgress* saver : _gameFactory.ProgressSavers())
        saver->LoadProgress(*progress);
}

void LoadLevelState::ShowCurtain() {
    if (_curtainLoader)
        _curtainLoader->Show();
}

void LoadLevelState::HideCurtain() {
    if (_curtainLoader)
        _curtainLoader->Hide();
}

} // namespace Infrastructure::GameStates
