#include "Dialogue/DialogueTraversal.h"

#include "Dialogue/IDialogueSpeaker.h"
#include "Dialogue/NodeObject.h"
#include "audio/AudioClip.h"

Engine::Routine DialogueTraversal::Talking(NodeObject& node, IDialogueSpeaker& speaker) {
    // The list is the stored node's own; holding it keeps the lines alive whatever happens to the graph meanwhile.
    const std::shared_ptr<const PhraseList> phrases = node.Phrases;
    for (const std::shared_ptr<PhraseData>& phrase : *phrases) {
        speaker.SayPhrase(*phrase);
        co_await Engine::WaitForSeconds{phrase->Clip ? phrase->Clip->length() : 0.0f};
    }
    co_await Engine::WaitForSeconds{SubtitleHideTime};
    if (node.Awnsers.empty())
        speaker.EndConversation();
    else
        speaker.ShowAnswers(node);
}
