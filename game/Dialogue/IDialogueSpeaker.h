#pragma once

class NodeObject;
class PhraseData;

/// Whoever plays a conversation: it gives each line a voice and subtitles, offers a node's answers and closes the
/// conversation. DialogueTraversal decides when.
class IDialogueSpeaker {
public:
    virtual ~IDialogueSpeaker() = default;
    /// Says one line now (its speaker, clip, subtitles and animation are the phrase's).
    virtual void SayPhrase(const PhraseData& phrase) = 0;
    /// Offers the node's answers, in answer order; the one chosen leads to the next run.
    virtual void ShowAnswers(NodeObject& node) = 0;
    /// The conversation has reached a node without answers.
    virtual void EndConversation() = 0;
};
