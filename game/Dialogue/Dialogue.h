#pragma once

#include "Dialogue/DialogueCreator.h"
#include "Dialogue/IDialogueSpeaker.h"
#include "Logic/Interactive/BaseInteractive.h"
#include "core/Ref.h"
#include "core/SceneEvent.h"

#include <memory>
#include <vector>

class ButtonsCreator;
class DialogueContainer;

namespace Engine {
class Animator;
class AudioSource;
} // namespace Engine

namespace Infrastructure::Services {
class DialogueService;
}

namespace Player {
class CutSceneSettings;
}

/// A character who can be spoken to. Using it plays its conversation node by node: the lines in the character's or
/// the player's voice with subtitles, then the node's answers on the player's answer panel; a node without answers
/// ends the conversation and marks it finished. A finished conversation reaches the save record at the next save,
/// and at the next load of the level the character is no longer usable.
class Dialogue : public Logic::Interactive::BaseInteractive, public IDialogueSpeaker {
public:
    /// A phrase's `SpeakerName` "Survivor" is shown as the entry "Speaker_Survivor" of this table.
    static constexpr const char* SPEAKER_TABLE = "Interactive";
    static constexpr const char* SPEAKER_KEY_PREFIX = "Speaker_";
    /// The player's child whose source speaks the player's lines (on the voices group of the mixer).
    static constexpr const char* PLAYER_VOICE = "Voice";

    DialogueContainer* Container = nullptr;
    std::vector<std::shared_ptr<NodeObject>> NodeObjects;
    NodeObject* StartNode = nullptr;
    /// At the start of every node's run.
    Engine::SceneEvent<> OnDialogueStarted;
    /// When a node without answers has finished.
    Engine::SceneEvent<> OnDialogueEnded;

    void Awake() override;
    void Start() override;

    /// A run at `node`: the start events at once, then its lines, then its answers or the end. Null does nothing.
    void StartTalking(NodeObject* node);

    void SaveProgress(Infrastructure::Data::PlayerProgress& progress) override;
    /// A conversation the record holds as finished takes its dialogue off the character.
    void LoadProgress(Infrastructure::Data::PlayerProgress& progress) override;

    bool Completed() const { return _dialogueCompleted; }

    void SayPhrase(const PhraseData& phrase) override;
    void ShowAnswers(NodeObject& node) override;
    void EndConversation() override;

    static void Describe(Engine::TypeBuilder<Dialogue>& type);

private:
    void TakeIdentity();
    void FindPlayerParts();

    std::unique_ptr<DialogueCreator> _dialogueCreator;
    Infrastructure::Services::DialogueService* _dialogueService = nullptr;
    Engine::Ref<Engine::AudioSource> _botAudioSource;
    Engine::Ref<Engine::AudioSource> _playerAudioSource;
    Engine::Ref<Engine::Animator> _botAnimator;
    Engine::Ref<ButtonsCreator> _buttonsCreator;
    Engine::Ref<Player::CutSceneSettings> _dialogueSettings;
    bool _dialogueCompleted = false;
};
