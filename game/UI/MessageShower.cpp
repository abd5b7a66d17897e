/*
 * Plays one voiced message at a time and shows the save icon when the game is saved. Start
 * subscribes to the quest and save services; a quest event or a direct call reaches
 * PlayAudioMessage, which sets the text and leaves the panel and the voice to the Talking
 * coroutine. A save event goes straight to the icon and leaves a running message alone.
 */
#include "UI/MessageShower.h"

#include "Infrastructure/Services/ISaveLoadService.h"
#include "Infrastructure/Services/QuestService.h"
#include "Infrastructure/Services/SaveLoadService.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "StaticData/QuestData.h"
#include "UI/SaveIcon.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "data/Trace.h"

namespace UI {

using Infrastructure::Services::ServiceLocator;

void MessageShower::PlayAudioMessage(const AudioMessage& audioMessage) {
    const float length = audioMessage.Clip ? audioMessage.Clip->length() : 0.0f;
    // A message may come before the shower's first frame (a quest handed out while the level loads).
    if (messageText)
        messageText->SetReference(_tableName.empty() ? stringTable : _tableName, audioMessage.MessageKey);
    // An earlier Talking would otherwise hide the panel under the new message: a 4 s clip asked
    // for at 0 s hides it at 4.5 s, even if another message began at 3 s.
    StopAllCoroutines();
    Engine::Trace::Write("message_shown", {{"key", audioMessage.MessageKey}, {"length", length}});
    StartCoroutine(Talking(length, audioMessage));
}

// The message is taken by value because the coroutine outlives the call, and the quest listener
// passes a temporary.
Engine::Routine MessageShower::Talking(float length, AudioMessage audioMessage) {
    co_await Engine::WaitForSeconds{VOICE_DELAY};
    if (_messagePanel)
        _messagePanel->SetActive(true);
    if (_audioSource) {
        // Cancelling the coroutine does not silence its clip, so the old voice is stopped here,
        // even when the new message has none.
        _audioSource->Stop();
        if (audioMessage.Clip)
            _audioSource->PlayOneShot(audioMessage.Clip);
    }
    co_await Engine::WaitForSeconds{length};
    if (_messagePanel)
        _messagePanel->SetActive(false);
}

void MessageShower::ShowSaveIcon() {
    if (_saveImage)
        _saveImage->SetTrigger(Trigger);
}

void MessageShower::Start() {
    // Once this copy is filled, later changes to stringTable no longer reach the messages.
    _tableName = stringTable;
    // Without the services (the player template on its own) there is nothing to announce; messages still play.
    ServiceLocator& services = ServiceLocator::Container();
    _questService = services.Share<Infrastructure::Services::QuestService>();
    // The service is shared under its interface, but OnGameSaved is reached through the concrete
    // class; with another implementation the cast gives null and no save listener is added.
    _saveLoadService = std::dynamic_pointer_cast<Infrastructure::Services::SaveLoadService>(
        services.Share<Infrastructure::Services::ISaveLoadService>());
    if (auto quests = _questService.lock())
        _questListener = quests->OnQuestAdded.Add([this](StaticData::QuestData* quest) {
            // A quest with nothing to say arrives silently rather than with an empty panel.
            if (quest && (quest->AudioMessage.Clip || !quest->AudioMessage.MessageKey.empty()))
                PlayAudioMessage(AudioMessage(quest->AudioMessage.Clip, quest->AudioMessage.MessageKey));
        });
    if (auto saves = _saveLoadService.lock())
        _saveListener = saves->OnGameSaved.Add([this] { ShowSaveIcon(); });
}

// Both listeners capture this, so they must come off any service that outlives the shower.
void MessageShower::OnDestroy() {
    if (auto quests = _questService.lock())
        quests->OnQuestAdded.Remove(_questListener);
    if (auto saves = _saveLoadService.lock())
        saves->OnGameSaved.Remove(_saveListener);
}

void MessageShower::Describe(Engine::TypeBuilder<MessageShower>& type) {
    type.Base<Engine::Behaviour>()
        .Field("messageText", &MessageShower::messageText)
        .Field("stringTable", &MessageShower::stringTable)
        .Field("_messagePanel", &MessageShower::_messagePanel)
        .Field("_saveImage", &MessageShower::_saveImage)
        .Field("_audioSource", &MessageShower::_audioSource)
        .Method("ShowSaveIcon", &MessageShower::ShowSaveIcon);
}

} // namespace UI
