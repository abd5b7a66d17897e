/*
 * Builds the table that turns a type name written in scene data into a C++ class. One function
 * fills the registry it is handed: the engine modules add their own types first, then each game
 * class is added under a string key. The calls pass only the class and its key, so what a class
 * exposes to data is kept with the class, as in SimplePhrase::Describe. Dialogue containers need a
 * second step, a loader handed to the asset database. A new scene-nameable class needs both its
 * header among these includes and a line in the function.
 */
#include "GameTypes.h"

#include "Audio/InventorySounds.h"
#include "Audio/LevelAmbience.h"
#include "Audio/Music.h"
#include "BotAI/BotAnimator.h"
#include "BotAI/BotAudio.h"
#include "BotAI/BotDoors.h"
#include "BotAI/BotFootsteps.h"
#include "BotAI/BotHearing.h"
#include "BotAI/BotPatrolPoints.h"
#include "BotAI/BotStrategy.h"
#include "BotAI/BotVision.h"
#include "BotAI/GizmosConePainter.h"
#include "BotAI/GizmosPainter.h"
#include "BotAI/GizmosSpherePainter.h"
#include "BotAI/GizmosWireSpherePainter.h"
#include "BotAI/LookPoint.h"
#include "BotAI/Tracking.h"
#include "Curtain/CurtainLoader.h"
#include "Dialogue/ButtonsCreator.h"
#include "Dialogue/Dialogue.h"
#include "Dialogue/DialogueContainer.h"
#include "Dialogue/DialogueContainerReader.h"
#include "Dialogue/EventContainer.h"
#include "Dialogue/RadialMenu.h"
#include "Dialogue/SimplePhrase.h"
#include "Infrastructure/GameBootstraper.h"
#include "Infrastructure/Services/ComplexityController.h"
#include "Interaction/ItemPicker.h"
#include "Interaction/ItemRotator.h"
#include "Journal/NotesViewer.h"
#include "Journal/QuestsViewer.h"
#include "LevelEvents/EnableEvent.h"
#include "LevelEvents/FallSafety.h"
#include "LevelEvents/FindInventoryEvent.h"
#include "LevelEvents/FindItemsOnScene.h"
#include "LevelEvents/MaterialProperty.h"
#include "LevelEvents/NextLevel.h"
#include "LevelEvents/SimpleEvent.h"
#include "LevelEvents/Spawner.h"
#include "LevelEvents/TimerEvent.h"
#include "LevelEvents/TriggerEnterEvent.h"
#include "Logic/BaseQuest.h"
#include "Logic/CodeLock.h"
#include "Logic/CodeLockControlller.h"
#include "Logic/CodeViewer.h"
#include "Logic/GameSaver.h"
#include "Logic/Interactive/BaseInteractive.h"
#include "Logic/Interactive/ClosedDoor.h"
#include "Logic/Interactive/Door.h"
#include "Logic/Interactive/Item.h"
#include "Logic/Interactive/Note.h"
#include "Logic/Interactive/SimpleInteractive.h"
#include "Logic/QuestGiver.h"
#include "Logic/SaveProgressTrigger.h"
#include "MainMenu/MainMenu.h"
#include "MainMenu/StorePage.h"
#include "Player/CameraNoise.h"
#include "Player/CutSceneController.h"
#include "Player/CutSceneSettings.h"
#include "Player/FirstPersonController.h"
#include "Player/FixedJoystick.h"
#include "Player/FootstepSoundPlayer.h"
#include "Player/Footsteps.h"
#include "Player/HUD_Element.h"
#include "Player/MobileDisableAutoSwitchControls.h"
#include "Player/MobileRotationTouchZone.h"
#include "Player/Pause.h"
#include "Player/PlayerCameraController.h"
#include "Player/PlayerDie.h"
#include "Player/PlayerHeightController.h"
#include "Player/PlayerInputState.h"
#include "Player/TouchControlsSwitch.h"
#include "Player/Tutorial.h"
#include "Player/TutorialController.h"
#include "Player/UICanvasControllerInput.h"
#include "Settings/ControlsOptionsBindingRow.h"
#include "Settings/ControlsOptionsPage.h"
#include "Settings/GamepadNavigation.h"
#include "Settings/LocalizationController.h"
#include "Settings/OptionsApplier.h"
#include "Settings/OptionsPage.h"
#include "Settings/PageOpener.h"
#include "Settings/QualityController.h"
#include "Settings/SensitivityController.h"
#include "Settings/SubtitlesController.h"
#include "Settings/VolumeController.h"
#include "StaticData/ComplexityLevel.h"
#include "StaticData/DoorData.h"
#include "StaticData/FootstepSurface.h"
#include "StaticData/ItemData.h"
#include "StaticData/ItemList.h"
#include "StaticData/LevelAudio.h"
#include "StaticData/NoteData.h"
#include "StaticData/NoteList.h"
#include "StaticData/QuestData.h"
#include "StaticData/QuestList.h"
#include "Subtitles/SubtitleRow.h"
#include "Subtitles/Subtitles_View.h"
#include "UI/CodeLockPanel.h"
#include "UI/CodeWheelArrow.h"
#include "UI/CodeWheelInput.h"
#include "UI/InventoryViewer.h"
#include "UI/JournalPanel.h"
#include "UI/MessageShower.h"
#include "UI/RotationPanel.h"
#include "UI/SaveIcon.h"
#include "UI/ScrollingList.h"
#include "UI/ScrollingText.h"
#include "UI/SelectionHighlight.h"
#include "UI/UsableInfoPanel.h"
#include "animation/AnimationTypes.h"
#include "audio/AudioTypes.h"
#include "data/AssetDatabase.h"
#include "data/EngineTypes.h"
#include "data/TypeRegistry.h"
#include "input/InputTypes.h"
#include "localization/LocalizationTypes.h"
#include "navigation/NavigationTypes.h"
#include "physics/PhysicsTypes.h"
#include "render/RenderTypes.h"
#include "ui/UiTypes.h"

// Has to run before a scene file that names one of these types is loaded, since the keys exist
// only once it has filled the registry. It returns nothing and checks no result of the calls it
// makes. The registry belongs to the caller, but the loader for DialogueContainer is set through a
// static AssetDatabase call, so that part of the work does not stay inside the registry passed in.
void RegisterGameTypes(Engine::TypeRegistry& registry) {
    // Engine modules go ahead of the game's classes, which build on them: SimplePhrase, for
    // example, describes itself with Engine::Behaviour as its base. Keep new engine modules in
    // this block, before the first game class.
    Engine::RegisterEngineTypes(registry);
    Engine::RegisterUiTypes(registry);
    Engine::RegisterLocalizationTypes(registry);
    Engine::RegisterAudioTypes(registry);
    Engine::RegisterInputTypes(registry);
    Engine::RegisterPhysicsTypes(registry);
    Engine::RegisterRenderTypes(registry);
    Engine::RegisterNavigationTypes(registry);
    Engine::RegisterAnimationTypes(registry);

    // From here on each key is the class name without its namespace: BotAI::GizmosPainter becomes
    // "GizmosPainter". Namespaces therefore do not keep keys apart, and two classes with the same
    // short name in different namespaces would ask for the same key. No two game entries share one
    // now; check this when adding a class.
    registry.Register<BotAI::GizmosPainter>("GizmosPainter");
    registry.Register<BotAI::GizmosConePainter>("GizmosConePainter");
    registry.Register<BotAI::GizmosSpherePainter>("GizmosSpherePainter");
    registry.Register<BotAI::GizmosWireSpherePainter>("GizmosWireSpherePainter");
    registry.Register<BotAI::BotVision>("BotVision");
    registry.Register<BotAI::BotHearing>("BotHearing");
    registry.Register<BotAI::Tracking>("Tracking");
    registry.Register<BotAI::LookPoint>("LookPoint");
    registry.Register<BotAI::BotAnimator>("BotAnimator");
    registry.Register<BotAI::BotAudio>("BotAudio");
    registry.Register<BotAI::BotDoors>("BotDoors");
    registry.Register<BotAI::BotFootsteps>("BotFootsteps");
    registry.Register<BotAI::BotPatrolPoints>("BotPatrolPoints");
    registry.Register<BotAI::BotStrategy>("BotStrategy");
    // BaseData has no include under its own name; its declaration arrives through one of the other
    // headers. Removing an include that seems to serve only its own class can therefore break this
    // line.
    registry.Register<StaticData::BaseData>("BaseData");
    // ItemData, NoteData and QuestData are types that scene data can name. Their counterparts in
    // the save record, such as ItemProgress and NoteProgress, have no entry here: they are stored
    // by walking VisitFields, so a new saved field needs no change to this list.
    registry.Register<StaticData::ItemData>("ItemData");
    registry.Register<StaticData::NoteData>("NoteData");
    registry.Register<StaticData::QuestData>("QuestData");
    registry.Register<StaticData::ItemList>("ItemList");
    // NoteList and QuestList are written without StaticData::, although their headers sit in the
    // same folder as ItemList's. The qualifier follows the namespace a class is declared in, not
    // the path of its header.
    registry.Register<NoteList>("NoteList");
    registry.Register<QuestList>("QuestList");
    registry.Register<StaticData::ComplexityLevel>("ComplexityLevel");
    // Only the container is entered. The phrase kinds inside a conversation (PhraseData,
    // PlayerPhraseData, BotPhraseData) are told apart by the "$type" value that their ReadValue
    // overload reads, and NodeLinkData has a ReadValue of its own, so none of them needs a key
    // here.
    registry.Register<DialogueContainer>("DialogueContainer");
    // The entry above gives the type a name; this one tells the asset database which function
    // loads an asset of that type. The lookup key is the C++ type itself, through type_index, not
    // the string "DialogueContainer", so changing the string leaves this link intact.
    Engine::AssetDatabase::RegisterLoader(std::type_index(typeid(DialogueContainer)), &DialogueContainerReader::Load);
    // SimplePhrase::Describe exposes the field "_message" and the method "SayPhrase" by name,
    // which is how a scene event can call it. Those strings, like the key here, are part of the
    // data format and have to change together with the scenes that use them.
    registry.Register<SimplePhrase>("SimplePhrase");
    registry.Register<Subtitles_View>("Subtitles_View");
    registry.Register<SubtitleRow>("SubtitleRow");
    registry.Register<UI::MessageShower>("MessageShower");
    registry.Register<UI::SaveIcon>("SaveIcon");
    registry.Register<CurtainLoader>("CurtainLoader");
    registry.Register<Audio::Music>("Music");
    registry.Register<Audio::InventorySounds>("InventorySounds");
    registry.Register<Audio::LevelAmbience>("LevelAmbience");
    registry.Register<StaticData::LevelAudio>("LevelAudio");
    // The list type is declared in a header named after another class, as FootstepSurfaceList is
    // below: neither has an include of its own name.
    registry.Register<StaticData::LevelAudioList>("LevelAudioList");
    registry.Register<StaticData::FootstepSurface>("FootstepSurface");
    registry.Register<StaticData::FootstepSurfaceList>("FootstepSurfaceList");
    registry.Register<Settings::LocalizationController>("LocalizationController");
    registry.Register<Settings::VolumeController>("VolumeController");
    registry.Register<Settings::SensitivityController>("SensitivityController");
    registry.Register<Settings::QualityController>("QualityController");
    registry.Register<Settings::ControlsOptionsPage>("ControlsOptionsPage");
    registry.Register<Settings::ControlsOptionsBindingRow>("ControlsOptionsBindingRow");
    // The key is a plain literal, independent of the C++ identifier. Renaming the class alone
    // leaves existing scenes readable; changing the string means changing each scene that spells
    // it this way.
    registry.Register<Infrastructure::GameBootstraper>("GameBootstraper");
    registry.Register<NextLevel>("NextLevel");
    registry.Register<FallSafety>("FallSafety");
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
    // EventDictionaryElement, the named event of a dialogue, gets no entry: it is a plain value
    // with its own ReadValue overload.
    registry.Register<EventContainer>("EventContainer");
    registry.Register<Dialogue>("Dialogue");
    registry.Register<ButtonsCreator>("ButtonsCreator");
    // Only the concrete component is entered. The pointer interfaces it implements, such as
    // IDragHandler, are C++ bases without a key in this list.
    registry.Register<RadialMenu>("RadialMenu");
    registry.Register<Player::CutSceneSettings>("CutSceneSettings");
    registry.Register<Player::CutSceneController>("CutSceneController");
    registry.Register<Settings::SubtitlesController>("SubtitlesController");
    registry.Register<Settings::GamepadNavigation>("GamepadNavigation");
    registry.Register<Settings::OptionsApplier>("OptionsApplier");
    registry.Register<Settings::OptionsPage>("OptionsPage");
    registry.Register<Settings::PageOpener>("PageOpener");
    registry.Register<Player::PlayerInputState>("PlayerInputState");
    registry.Register<Player::UICanvasControllerInput>("UICanvasControllerInput");
    registry.Register<Player::FirstPersonController>("FirstPersonController");
    registry.Register<HUD_Element>("HUD_Element");
    registry.Register<Player::PlayerHeightController>("PlayerHeightController");
    registry.Register<Player::FootstepSoundPlayer>("FootstepSoundPlayer");
    registry.Register<Player::Footsteps>("Footsteps");
    registry.Register<Player::CameraNoise>("CameraNoise");
    registry.Register<Player::PlayerCameraController>("PlayerCameraController");
    registry.Register<Player::MobileRotationTouchZone>("MobileRotationTouchZone");
    registry.Register<Player::MobileDisableAutoSwitchControls>("MobileDisableAutoSwitchControls");
    registry.Register<Player::FixedJoystick>("FixedJoystick");
    registry.Register<Player::TouchControlsSwitch>("TouchControlsSwitch");
    // Entries are grouped roughly by feature, not by namespace: this StaticData type stands beside
    // the interactive objects, far from ItemData. Search by class name before adding one, as it
    // may already be listed elsewhere.
    registry.Register<StaticData::DoorData>("DoorData");
    registry.Register<Logic::Interactive::BaseInteractive>("BaseInteractive");
    registry.Register<Logic::Interactive::SimpleInteractive>("SimpleInteractive");
    registry.Register<Logic::Interactive::Door>("Door");
    registry.Register<Logic::Interactive::ClosedDoor>("ClosedDoor");
    registry.Register<Logic::Interactive::Item>("Item");
    registry.Register<Logic::Interactive::Note>("Note");
    // The key repeats the class name letter for letter, with three l's, and scene data has to
    // spell it the same way.
    registry.Register<Logic::CodeLockControlller>("CodeLockControlller");
    registry.Register<Logic::CodeLock>("CodeLock");
    registry.Register<Logic::CodeViewer>("CodeViewer");
    registry.Register<UI::CodeWheelInput>("CodeWheelInput");
    registry.Register<UI::CodeWheelArrow>("CodeWheelArrow");
    registry.Register<UI::CodeLockPanel>("CodeLockPanel");
    registry.Register<ItemPicker>("ItemPicker");
    registry.Register<ItemRotator>("ItemRotator");
    registry.Register<UI::UsableInfoPanel>("UsableInfoPanel");
    registry.Register<UI::RotationPanel>("RotationPanel");
    registry.Register<UI::InventoryViewer>("InventoryViewer");
    registry.Register<UI::JournalPanel>("JournalPanel");
    registry.Register<UI::ScrollingText>("ScrollingText");
    registry.Register<UI::ScrollingList>("ScrollingList");
    registry.Register<UI::SelectionHighlight>("SelectionHighlight");
    registry.Register<NotesViewer>("NotesViewer");
    registry.Register<QuestsViewer>("QuestsViewer");
    registry.Register<EnableEvent>("EnableEvent");
    registry.Register<SimpleEvent>("SimpleEvent");
    registry.Register<TimerEvent>("TimerEvent");
    registry.Register<TriggerEnterEvent>("TriggerEnterEvent");
    registry.Register<FindItemsOnScene>("FindItemsOnScene");
    registry.Register<FindInventoryEvent>("FindInventoryEvent");
    registry.Register<MaterialProperty>("MaterialProperty");
}
