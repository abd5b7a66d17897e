#include "GameTypes.h"

#include "Audio/Music.h"
#include "Curtain/CurtainLoader.h"
#include "audio/AudioTypes.h"
#include "data/EngineTypes.h"
#include "data/TypeRegistry.h"
#include "input/InputTypes.h"
#include "physics/PhysicsTypes.h"
#include "render/RenderTypes.h"
#include "localization/LocalizationTypes.h"
#include "ui/UiTypes.h"
#include "Dialogue/DialogueContainer.h"
#include "Dialogue/EventContainer.h"
#include "Infrastructure/GameBootstraper.h"
#include "Infrastructure/Services/ComplexityController.h"
#include "LevelEvents/NextLevel.h"
#include "LevelEvents/Spawner.h"
#include "Logic/BaseQuest.h"
#include "Logic/GameSaver.h"
#include "Logic/QuestGiver.h"
#include "Logic/SaveProgressTrigger.h"
#include "MainMenu/MainMenu.h"
#include "MainMenu/StorePage.h"
#include "Player/Pause.h"
#include "Player/PlayerDie.h"
#include "Player/Tutorial.h"
#include "Player/TutorialController.h"
#include "StaticData/ComplexityLevel.h"
#include "Settings/LocalizationController.h"
#include "Settings/QualityController.h"
#include "Settings/SensitivityController.h"
#include "Settings/VolumeController.h"
#include "StaticData/ItemData.h"
#include "StaticData/ItemList.h"
#include "StaticData/NoteData.h"
#include "StaticData/NoteList.h"
#include "StaticData/QuestData.h"
#include "StaticData/QuestList.h"

void RegisterGameTypes(Engine::TypeRegistry& registry) {
    Engine::RegisterEngineTypes(registry);
    Engine::RegisterUiTypes(registry);
    Engine::RegisterLocalizationTypes(registry);
    Engine::RegisterAudioTypes(registry);
    Engine::RegisterInputTypes(registry);
    Engine::RegisterPhysicsTypes(registry);
    Engine::RegisterRenderTypes(registry);

    registry.Register<StaticData::BaseData>("BaseData");
    registry.Register<StaticData::ItemData>("ItemData");
    registry.Register<StaticData::NoteData>("NoteData");
    registry.Register<StaticData::QuestData>("QuestData");
    registry.Register<StaticData::ItemList>("ItemList");
    registry.Register<NoteList>("NoteList");
    registry.Register<QuestList>("QuestList");
    registry.Register<StaticData::ComplexityLevel>("ComplexityLevel");
    registry.Register<DialogueContainer>("DialogueContainer");
    registry.Register<CurtainLoader>("CurtainLoader");
    registry.Register<Audio::Music>("Music");
    registry.Register<Settings::LocalizationController>("LocalizationController");
    registry.Register<Settings::VolumeController>("VolumeController");
    registry.Register<Settings::SensitivityController>("SensitivityController");
    registry.Register<Settings::QualityController>("QualityController");
    registry.Register<Infrastructure::GameBootstraper>("GameBootstraper");
    registry.Register<NextLevel>("NextLevel");
    registry.Register<Spawner>("Spawner");
    registry.Register<Logic::SaveProgressTrigger>("SaveProgressTrigger");
    registry.Register<Logic::GameSaver>("GameSaver");
    registry.Register<MainMenu>("MainMenu");
    registry.Register<StorePage>("StorePage");
    registry.Register<Player::Pause>("Pause");
    registry.Register<Player::PlayerDie>("PlayerDie");
    registry.Register<Player::Tutorial>("Tutorial");
    registry.Register<Player::TutorialController>("TutorialController");
    registry.Register<Infrastructure::Services::ComplexityController>("ComplexityController");
    registry.Register<Logic::BaseQuest>("BaseQuest");
    registry.Register<Logic::QuestGiver>("QuestGiver");
    registry.Register<EventContainer>("EventContainer");
}
