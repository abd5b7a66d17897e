/*
 * Takes the player into a level: it checks the scene name, loads the scene behind the curtain,
 * fills the world and passes control to the game loop. On success the load callback creates or
 * reuses the player, gathers the saving participants, gives them the stored progress and only then
 * leaves this state, which lifts the curtain. A name that is no level and a load that fails both
 * end in one path that stores the failure with a snapshot of the record and goes to the menu
 * through the unload state. The factory's saver list and the collected HUD elements carry data
 * between these steps, so their order matters.
 */
#include "Infrastructure/GameStates/LoadLevelState.h"

#include "Audio/Music.h"
#include "Curtain/CurtainLoader.h"
#include "GlobalConstants/LevelNames.h"
#include "GlobalConstants/ResourcesConstants.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/GameStates/BootstrapState.h"
#include "Infrastructure/GameStates/GameLoopState.h"
#include "Infrastructure/GameStates/LevelLoadFailure.h"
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
#include "Subtitles/Subtitles_View.h"
#include "core/Debug.h"
#include "core/World.h"
#include "data/Trace.h"
#include "render/Camera.h"

#include <fmt/format.h>

#include <algorithm>

namespace Infrastructure::GameStates {

using Services::ServiceLocator;

namespace {
constexpr const char* LOAD_STATE = "LoadLevelState";
}

// The failure object is held by reference and belongs to the state machine, which shares it with
// the other level states.
LoadLevelState::LoadLevelState(GameStateMachine& gameStateMachine, std::shared_ptr<SceneLoader> sceneLoader,
                               std::shared_ptr<Factory::IGameFactory> gameFactory,
                               std::shared_ptr<Services::ISaveLoadService> saveLoadService,
                               Engine::Ref<CurtainLoader> curtainLoader, LevelLoadFailure& levelLoadFailure)
    : _gameStateMachine(gameStateMachine), _sceneLoader(std::move(sceneLoader)), _curtainLoader(curtainLoader),
      _gameFactory(std::move(gameFactory)), _saveLoadService(std::move(saveLoadService)),
      _levelLoadFailure(levelLoadFailure) {}

// Defined in this source, where CameraCulling is a complete type, as destroying the object owned
// by _cameraCulling requires.
LoadLevelState::~LoadLevelState() = default;

// Continues from the saved scene; without a stored record it uses the scene that a
// default-constructed GameProgress names, so a first run needs no special case.
void LoadLevelState::Enter() {
    std::shared_ptr<Data::PlayerProgress> stored = _saveLoadService->LoadProgress();
    Enter(stored ? stored->GameProgress.CurrentScene : Data::GameProgress().CurrentScene);
}

void LoadLevelState::Enter(std::string payload) {
    ShowCurtain();
    // Before anything changes it: a new game resets the stored record while this load runs.
    _recordBefore.Take(*_saveLoadService);
    if (const std::string notALevel = WhyNotALevel(payload); !notALevel.empty()) {
        // An edited or outdated save may name a scene that is no level of this build: back to the menu rather than
        // wait behind the curtain for a load that never comes, or start the game a second time.
        Engine::Debug::LogError(fmt::format("'{}' is not a level of this game; returning to the main menu.", payload));
        ReturnToMenu(payload, notALevel);
        // The machine has already moved on to the unload state here; going further would start a
        // second load on top of it.
        return;
    }
    _gameFactory->Cleanup();
    // Both callbacks use this state, so it must outlive the load; the machine's table owns it. The
    // failure callback copies payload, because the parameter is gone once Enter returns.
    _sceneLoader->Load(
        payload, [this] { OnLoaded(); }, [this, payload](const std::string& reason) { OnLoadFailed(payload, reason); });
}

// Gives the reason key for a name that cannot be played, or an empty string when loading may be
// tried.
std::string LoadLevelState::WhyNotALevel(const std::string& levelName) {
    // These scenes belong to the game's own flow and may well be in the scene list, so the search
    // below would let them through. "Initialization", for example, is refused here.
    if (levelName == BootstrapState::INITIAL_SCENE || levelName == LevelNames::MENULEVEL ||
        levelName == UnloadLevelState::UNLOAD_SCENE)
        return LOAD_FAILED_NOT_A_LEVEL;
    const std::vector<std::string>& scenes = Engine::World::Current().sceneList();
    // An empty scene list proves nothing about the name, so the check is skipped and a wrong name
    // is left to the loader's failure callback.
    if (!scenes.empty() && std::find(scenes.begin(), scenes.end(), levelName) == scenes.end())
        return LOAD_FAILED_NOT_IN_BUILD;
    return {};
}

// The loader's own reason goes to the log only; the menu gets a fixed key.
void LoadLevelState::OnLoadFailed(const std::string& levelName, const std::string& reason) {
    Engine::Debug::LogError(
        fmt::format("The level '{}' could not be loaded ({}); returning to the main menu.", levelName, reason));
    ReturnToMenu(levelName, LOAD_FAILED_BROKEN);
}

void LoadLevelState::ReturnToMenu(const std::string& levelName, const std::string& reasonKey) {
    Engine::Trace::Write("level_load_failed", {{"level", levelName}, {"reason", reasonKey}});
    // Must be stored before the state change, because Enter runs the next state's Enter before it
    // returns. The snapshot is the one taken at the start of this load.
    _levelLoadFailure = {levelName, reasonKey, _recordBefore};
    _gameStateMachine.Enter<UnloadLevelState, std::string>(LevelNames::MENULEVEL);
}

// Runs on success and on failure alike, since the machine calls it whenever another state is
// entered from this one.
void LoadLevelState::Exit() {
    HideCurtain();
}

// InitGameWorld must come first, because it fills the saver list that InformProgressReaders walks.
// Entering the game loop calls Exit, so the curtain lifts only after the participants have their
// progress.
void LoadLevelState::OnLoaded() {
    InitGameWorld();
    InformProgressReaders();
    _gameStateMachine.Enter<GameLoopState>();
    Engine::Ref<Engine::GameObject> player = _gameFactory->Player();
    Engine::Camera* camera = player ? player->GetComponentInChildren<Engine::Camera>() : nullptr;
    // Replaces the culling of the level before. It needs the _hudElements collected during
    // InitGameWorld, and camera is null when there is no player or it has no camera.
    _cameraCulling = std::make_unique<CameraCulling>(camera, _hudElements);
}

void LoadLevelState::InitGameWorld() {
    // The player is created once and kept across scene loads, so on later levels this block is
    // skipped and the earlier Construct calls still hold. If creation fails, the factory's player
    // stays empty and the next load tries again.
    if (!_gameFactory->Player()) {
        Engine::GameObject* player = _gameFactory->CreateFromResource(ResourcesConstants::PLAYER_MOBILE);
        _gameFactory->SetPlayer(player);
        if (player) {
            if (auto* playerDie = player->GetComponentInChildren<Player::PlayerDie>(true))
                playerDie->Construct(_gameStateMachine);
            if (auto* pause = player->GetComponentInChildren<Player::Pause>(true))
                pause->Construct(_gameStateMachine);
            auto* dialogueService = ServiceLocator::Container().Require<Services::DialogueService>(LOAD_STATE);
            if (auto* subtitles = player->GetComponentInChildren<Subtitles_View>(true); subtitles && dialogueService)
                dialogueService->Construct(*subtitles);
            Engine::World::Current().DontDestroyOnLoad(*player);
        }
    }
    // Outside the player block, so the services are added on every load, also when the player
    // already exists.
    AddServiceSaver(ServiceLocator::Container().Require<Services::PlayerInventory>(LOAD_STATE));
    AddServiceSaver(ServiceLocator::Container().Require<Services::ComplexityService>(LOAD_STATE));
    AddServiceSaver(ServiceLocator::Container().Require<Services::QuestService>(LOAD_STATE));
    AddServiceSaver(ServiceLocator::Container().Require<Services::NotesService>(LOAD_STATE));
    if (auto* nextLevel = Engine::World::Current().FindObjectOfType<NextLevel>())
        nextLevel->Construct(_gameStateMachine, *_saveLoadService);
    PlayMusic(&Audio::Music::PlayCalm);
    FindAllSavers();
}

// Require may come back with null for a service that is not registered; such a saver is left out,
// so InformProgressReaders can call each entry without a check.
void LoadLevelState::AddServiceSaver(Services::ISavedProgress* saver) {
    if (saver)
        _gameFactory->AddProgressSaver(saver);
}

// The caller picks the track as a member function, such as &Audio::Music::PlayCalm. A missing
// music object, or one without the Music component, costs only a warning and the level goes on.
void LoadLevelState::PlayMusic(void (Audio::Music::*track)()) {
    Engine::Ref<Engine::GameObject> music = _gameFactory->Music();
    if (auto* player = music ? music->GetComponent<Audio::Music>() : nullptr)
        (player->*track)();
    else
        Engine::Debug::LogWarning("No music player: the menu creates it on its first load.");
}

void LoadLevelState::FindAllSavers() {
    // Spawners run before the searches below, so that the savers and HUD elements they bring into
    // the world are found too.
    for (Spawner* spawner : Engine::World::Current().FindObjectsOfType<Spawner>())
        spawner->SpawnEntity();
    // ISavedProgress is an interface beside the component classes, so every component is asked by
    // a cast whether it takes part in saving.
    for (Engine::Component* component : Engine::World::Current().FindObjectsOfType<Engine::Component>())
        if (auto* saver = dynamic_cast<Services::ISavedProgress*>(component))
            _gameFactory->AddProgressSaver(saver);
    // Starts afresh on each load; otherwise elements gathered for the level before would stay in
    // the list.
    _hudElements.clear();
    Engine::Ref<Engine::GameObject> player = _gameFactory->Player();
    for (HUD_Element* element : Engine::World::Current().FindObjectsOfType<HUD_Element>()) {
        _hudElements.emplace_back(*element);
        if (player)
            element->RegisterElement(*player);
    }
}

void LoadLevelState::InformProgressReaders() {
    InformProgressReaders(*_gameFactory, *_saveLoadService);
}

// Hands the same record to every saver by reference, in the order of the factory's list. Without a
// record no saver is called and each keeps the state it has.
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

// An empty reference is skipped here as in ShowCurtain, so a level also loads without a curtain.
void LoadLevelState::HideCurtain() {
    if (_curtainLoader)
        _curtainLoader->Hide();
}

} // namespace Infrastructure::GameStates
