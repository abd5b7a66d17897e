#include "Infrastructure/GameStates/LoadLevelState.h"

#include "Audio/Music.h"
#include "core/Debug.h"
#include "core/World.h"
#include "Curtain/CurtainLoader.h"
#include "GlobalConstants/LevelNames.h"
#include "GlobalConstants/ResourcesConstants.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/GameStates/GameLoopState.h"
#include "Infrastructure/GameStates/UnloadLevelState.h"
#include "Infrastructure/SceneLoader.h"
#include "Infrastructure/Services/ComplexityService.h"
#include "Infrastructure/Services/DialogueService.h"
#include "Infrastructure/Services/ISaveLoadService.h"
#include "Infrastructure/Services/ISavedProgress.h"
#include "Infrastructure/Services/NotesService.h"
#include "Infrastructure/Services/PlayerInventory.h"
#include "Infrastructure/Services/QuestService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "LevelEvents/NextLevel.h"
#include "LevelEvents/Spawner.h"
#include "Player/CameraCulling.h"
#include "Player/HUD_Element.h"
#include "Player/Pause.h"
#include "Player/PlayerDie.h"
#include "render/Camera.h"
#include "Subtitles/Subtitles_View.h"

#include <fmt/format.h>

#include <algorithm>

namespace Infrastructure::GameStates {

using Services::ServiceLocator;

LoadLevelState::LoadLevelState(GameStateMachine& gameStateMachine, std::shared_ptr<SceneLoader> sceneLoader,
                               Factory::IGameFactory& gameFactory, Services::ISaveLoadService& saveLoadService,
                               Engine::Ref<CurtainLoader> curtainLoader)
    : _gameStateMachine(gameStateMachine), _sceneLoader(std::move(sceneLoader)), _curtainLoader(curtainLoader),
      _gameFactory(gameFactory), _saveLoadService(saveLoadService) {}

LoadLevelState::~LoadLevelState() = default;

void LoadLevelState::Enter() {
    std::shared_ptr<Data::PlayerProgress> stored = _saveLoadService.LoadProgress();
    Enter(stored ? stored->GameProgress.CurrentScene : Data::GameProgress().CurrentScene);
}

void LoadLevelState::Enter(std::string payload) {
    if (!IsLevelInBuild(payload)) {
        // An edited or outdated save may name a level this build does not have: back to the menu rather than
        // wait behind the curtain for a load that never comes.
        Engine::Debug::LogError(fmt::format("The level '{}' is not in this build; returning to the main menu.",
                                            payload));
        _gameStateMachine.Enter<UnloadLevelState, std::string>(LevelNames::MENULEVEL);
        return;
    }
    ShowCurtain();
    _gameFactory.Cleanup();
    _sceneLoader->Load(payload, [this] { OnLoaded(); });
}

bool LoadLevelState::IsLevelInBuild(const std::string& levelName) {
    const std::vector<std::string>& scenes = Engine::World::Current().sceneList();
    return scenes.empty() || std::find(scenes.begin(), scenes.end(), levelName) != scenes.end();
}

void LoadLevelState::Exit() { HideCurtain(); }

void LoadLevelState::OnLoaded() {
    InitGameWorld();
    InformProgressReaders();
    _gameStateMachine.Enter<GameLoopState>();
    Engine::Ref<Engine::GameObject> player = _gameFactory.Player();
    Engine::Camera* camera = player ? player->GetComponentInChildren<Engine::Camera>() : nullptr;
    _cameraCulling = std::make_unique<CameraCulling>(camera, _hudElements);
}

void LoadLevelState::InitGameWorld() {
    if (!_gameFactory.Player()) {
        Engine::GameObject* player = _gameFactory.CreateFromResource(ResourcesConstants::PLAYER_MOBILE);
        _gameFactory.SetPlayer(player);
        if (player) {
            if (auto* playerDie = player->GetComponentInChildren<Player::PlayerDie>(true))
                playerDie->Construct(_gameStateMachine);
            if (auto* pause = player->GetComponentInChildren<Player::Pause>(true))
                pause->Construct(_gameStateMachine);
            auto* dialogueService = ServiceLocator::Container().GetService<Services::DialogueService>();
            if (auto* subtitles = player->GetComponentInChildren<Subtitles_View>(true); subtitles && dialogueService)
                dialogueService->Construct(*subtitles);
            Engine::World::Current().DontDestroyOnLoad(*player);
        }
    }
    ServiceLocator& services = ServiceLocator::Container();
    _gameFactory.AddProgressSaver(services.GetService<Services::PlayerInventory>());
    _gameFactory.AddProgressSaver(services.GetService<Services::ComplexityService>());
    _gameFactory.AddProgressSaver(services.GetService<Services::QuestService>());
    _gameFactory.AddProgressSaver(services.GetService<Services::NotesService>());
    if (auto* nextLevel = Engine::World::Current().FindObjectOfType<NextLevel>())
        nextLevel->Construct(_gameStateMachine, _saveLoadService);
    PlayMusic(&Audio::Music::PlayCalm);
    FindAllSavers();
}

void LoadLevelState::PlayMusic(void (Audio::Music::*track)()) {
    Engine::Ref<Engine::GameObject> music = _gameFactory.Music();
    if (auto* player = music ? music->GetComponent<Audio::Music>() : nullptr)
        (player->*track)();
    else
        Engine::Debug::LogWarning("No music player: the menu creates it on its first load.");
}

void LoadLevelState::FindAllSavers() {
    for (Spawner* spawner : Engine::World::Current().FindObjectsOfType<Spawner>())
        spawner->SpawnEntity();
    for (Engine::Component* component : Engine::World::Current().FindObjectsOfType<Engine::Component>())
        if (auto* saver = dynamic_cast<Services::ISavedProgress*>(component))
            _gameFactory.AddProgressSaver(saver);
    _hudElements.clear();
    Engine::Ref<Engine::GameObject> player = _gameFactory.Player();
    for (HUD_Element* element : Engine::World::Current().FindObjectsOfType<HUD_Element>()) {
        _hudElements.emplace_back(*element);
        if (player)
            element->RegisterElement(*player);
    }
}

void LoadLevelState::InformProgressReaders() { InformProgressReaders(_gameFactory, _saveLoadService); }

void LoadLevelState::InformProgressReaders(Factory::IGameFactory& gameFactory,
                                           Services::ISaveLoadService& saveLoadService) {
    Data::PlayerProgress* progress = saveLoadService.Progress();
    if (!progress)
        return;
    for (Services::ISavedProgress* saver : gameFactory.ProgressSavers())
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
