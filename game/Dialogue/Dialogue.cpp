/*
 * Runs a conversation as a loop over graph nodes. Start builds the graph from the container, and
 * selecting the character enters StartTalking with the start node. The traversal routine then
 * calls back into SayPhrase for the lines and into ShowAnswers or EndConversation at the node's
 * end; an answer's button re-enters StartTalking with the next node. EndConversation sets the flag
 * that SaveProgress turns into a record entry, which LoadProgress looks for.
 */
#include "Dialogue/Dialogue.h"

#include "Dialogue/BotPhraseData.h"
#include "Dialogue/ButtonsCreator.h"
#include "Dialogue/DialogueContainer.h"
#include "Dialogue/DialogueTraversal.h"
#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/DialogueService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "Player/CutSceneSettings.h"
#include "Settings/Options.h"
#include "animation/Animator.h"
#include "audio/AudioSource.h"
#include "core/Debug.h"
#include "core/Transform.h"
#include "data/Trace.h"
#include "localization/LocalizationDatabase.h"
#include "localization/LocalizationSettings.h"

#include <algorithm>

namespace {

/// The line's text, after its speaker's name when the player wants names shown. A speaker the string table does
/// not know is shown by the name the conversation gives.
std::string SubtitleOf(const PhraseData& phrase) {
    if (phrase.SpeakerName.empty() || !Settings::Options::GetBool(Settings::Options::SPEAKER_NAMES, false))
        return phrase.SubtitlesText;
    // The lookup writes over this value only on success. "Survivor" saying "Wait." is looked up as
    // "Speaker_Survivor"; with no such entry the result is "Survivor: Wait."
    std::string name = phrase.SpeakerName;
    if (const Engine::Locale* locale = Engine::LocalizationSettings::SelectedLocale())
        Engine::LocalizationDatabase::TryGetLocalizedString(
            Dialogue::SPEAKER_TABLE, Dialogue::SPEAKER_KEY_PREFIX + phrase.SpeakerName, *locale, name);
    return name + ": " + phrase.SubtitlesText;
}

/// The player's source for spoken lines: the one on its "Voice" object, else (an older player) its first.
Engine::AudioSource* VoiceSourceOf(const Engine::GameObject& player) {
    if (const Engine::Transform* voice = player.transform().Find(Dialogue::PLAYER_VOICE))
        if (auto* source = voice->gameObject().GetComponent<Engine::AudioSource>())
            return source;
    return player.GetComponentInChildren<Engine::AudioSource>(true);
}

} // namespace

void Dialogue::Awake() {
    // The identity comes first: the level may hand out the record before the first frame.
    TakeIdentity();
}

// Called from Awake, Start and LoadProgress, since any of them may be the first to need the
// identity; repeating it just copies the same values again.
void Dialogue::TakeIdentity() {
    if (Container) {
        SetNameKey(Container->DialogueName);
        SetID(Container->Id);
    }
}

void Dialogue::Start() {
    TakeIdentity();
    auto& services = Infrastructure::Services::ServiceLocator::Container();
    _dialogueService = services.GetService<Infrastructure::Services::DialogueService>();
    if (!_gameFactory)
        _gameFactory = services.GetService<Infrastructure::Factory::IGameFactory>();
    _botAudioSource = gameObject().GetComponent<Engine::AudioSource>();
    _botAnimator = gameObject().GetComponent<Engine::Animator>();
    // The listener reads StartNode when it fires, not now. While there is no graph it passes null,
    // and StartTalking ignores that.
    OnSelect.AddListener([this] { StartTalking(StartNode); });

    if (!Container) {
        Engine::Debug::LogError(Path() + ": Dialogue has no Container; using it does nothing");
        return;
    }
    // Order matters: links resolve to nodes that must already exist, and a failed link makes
    // SelectStartNode return null.
    _dialogueCreator = std::make_unique<DialogueCreator>(Container);
    _dialogueCreator->CreateNodeObjects();
    _dialogueCreator->LinkNodeObjects();
    // Copying the list shares ownership of the nodes, which StartNode and each answer's Next refer
    // to by raw pointer.
    NodeObjects = _dialogueCreator->NodeObjects();
    StartNode = _dialogueCreator->SelectStartNode();
}

void Dialogue::StartTalking(NodeObject* node) {
    if (!node)
        return;
    // Comes before the events because the cut-scene settings are among the parts it finds. These
    // events fire for each node: a conversation through three nodes raises OnDialogueStarted three
    // times and OnDialogueEnded once.
    FindPlayerParts();
    Engine::Trace::Write("dialogue_node_started", {{"dialogue", ID()}, {"node", node->GUID}});
    OnDialogueStarted.Invoke();
    if (_dialogueSettings)
        _dialogueSettings->OnCutSceneStarted.Invoke();
    StartCoroutine(DialogueTraversal::Talking(*node, *this));
}

// Looks up only what is still empty, so a player who was absent at one call can be picked up at a
// later one.
void Dialogue::FindPlayerParts() {
    if (!_player && _gameFactory)
        _player = _gameFactory->Player();
    if (!_player)
        return;
    if (!_dialogueSettings)
        _dialogueSettings = _player->GetComponentInChildren<Player::CutSceneSettings>(true);
    if (!_playerAudioSource)
        _playerAudioSource = VoiceSourceOf(*_player);
}

void Dialogue::SayPhrase(const PhraseData& phrase) {
    Engine::AudioSource* source = _playerAudioSource.get();
    // The phrase's runtime type decides who speaks: a BotPhraseData uses the character's source
    // and may play an animation, anything else keeps the player's source.
    if (const auto* botPhrase = dynamic_cast<const BotPhraseData*>(&phrase)) {
        if (_botAnimator && !botPhrase->AnimationClip.empty())
            _botAnimator->Play(botPhrase->AnimationClip);
        source = _botAudioSource.get();
    }
    if (_dialogueService)
        _dialogueService->SayThis(phrase.Clip, SubtitleOf(phrase), source);
}

void Dialogue::ShowAnswers(NodeObject& node) {
    FindPlayerParts();
    if (!_buttonsCreator && _player)
        _buttonsCreator = _player->GetComponentInChildren<ButtonsCreator>(true);
    if (!_buttonsCreator) {
        Engine::Debug::LogError(Path() + ": Dialogue found no ButtonsCreator on the player; the answers are lost");
        return;
    }
    // Must precede the loop: it destroys every child of the panel and would take the new buttons
    // too.
    _buttonsCreator->DestroyButtons();
    for (const Answer& answer : node.Awnsers) {
        // The click comes long after this loop, so the lambda holds the node pointer by value.
        NodeObject* next = answer.Next;
        _buttonsCreator->CreateButton(answer, [this, next] { StartTalking(next); });
    }
    // Shown last, because showing the panel is what lays out its buttons.
    _buttonsCreator->SetPanelVisibility(true);
    Engine::Trace::Write("dialogue_answers_shown", {{"dialogue", ID()}, {"count", node.Awnsers.size()}});
}

void Dialogue::EndConversation() {
    if (_dialogueSettings)
        _dialogueSettings->OnCutSceneEnded.Invoke();
    // Set before OnDialogueEnded, so a listener that checks Completed or saves already sees the
    // conversation as finished.
    _dialogueCompleted = true;
    Engine::Trace::Write("dialogue_completed", {{"dialogue", ID()}});
    OnDialogueEnded.Invoke();
}

void Dialogue::SaveProgress(Infrastructure::Data::PlayerProgress& progress) {
    std::vector<int>& completed = progress.GameProgress.CompletedDialogues;
    // The search keeps IDs unique: saving twice after finishing dialogue 7 still leaves one 7 in
    // the record.
    if (_dialogueCompleted && std::find(completed.begin(), completed.end(), ID()) == completed.end())
        completed.push_back(ID());
}

void Dialogue::LoadProgress(Infrastructure::Data::PlayerProgress& progress) {
    BaseInteractive::LoadProgress(progress);
    const std::vector<int>& completed = progress.GameProgress.CompletedDialogues;
    TakeIdentity();
    // Without a container the ID does not come from a conversation, so it is not compared with the
    // record.
    if (Container && std::find(completed.begin(), completed.end(), ID()) != completed.end())
        DestroyThis();
}

// The node graph is left out because Start builds it from Container.
void Dialogue::Describe(Engine::TypeBuilder<Dialogue>& type) {
    type.Base<Logic::Interactive::BaseInteractive>()
        .Field("Container", &Dialogue::Container)
        .Field("OnDialogueStarted", &Dialogue::OnDialogueStarted)
        .Field("OnDialogueEnded", &Dialogue::OnDialogueEnded);
}
