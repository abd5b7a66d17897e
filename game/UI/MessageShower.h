#pragma once

#include "Dialogue/AudioMessage.h"
#include "core/Behaviour.h"
#include "core/Event.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "core/Routine.h"
#include "data/TypeRegistry.h"
#include "localization/LocalizeStringEvent.h"

#include <memory>
#include <string>

namespace Engine {
class AudioSource;
}

namespace Infrastructure::Services {
class QuestService;
class SaveLoadService;
} // namespace Infrastructure::Services

namespace UI {

class SaveIcon;

/// The player's one-line messages with their voice: locked doors, found or missing items, level remarks and every
/// new quest. A new message cancels the one in progress. It also shows the save icon after every save.
class MessageShower : public Engine::MonoBehaviour {
public:
    /// Trigger of the save icon.
    static constexpr const char* Trigger = "Show";
    /// Seconds between a message's text and its voice.
    static constexpr float VOICE_DELAY = 0.5f;

    /// Puts the message's text from the table into the message's Text.
    Engine::Ref<Engine::LocalizeStringEvent> messageText;
    /// The string-table collection of message texts.
    std::string stringTable;

    /// Switches the text at once, then, after VOICE_DELAY, shows the panel and speaks the clip; the panel hides when
    /// the clip ends. A message still in progress is cancelled where it stands.
    void PlayAudioMessage(const AudioMessage& audioMessage);
    void ShowSaveIcon();

    void Start() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<MessageShower>& type);

private:
    Engine::Routine Talking(float length, AudioMessage audioMessage);

    Engine::Ref<Engine::GameObject> _messagePanel;
    Engine::Ref<SaveIcon> _saveImage;
    Engine::Ref<Engine::AudioSource> _audioSource;
    // Weak: at quit the registry is emptied before the player's interface goes.
    std::weak_ptr<Infrastructure::Services::QuestService> _questService;
    std::weak_ptr<Infrastructure::Services::SaveLoadService> _saveLoadService;
    Engine::ListenerToken _questListener = 0;
    Engine::ListenerToken _saveListener = 0;
    std::string _tableName;
};

} // namespace UI
