/*
 * Passes the stored message to the MessageShower found on the player. The factory, the player and
 * the shower are looked up anew on each call, so a player created later or replaced is picked up.
 */
#include "Dialogue/SimplePhrase.h"

#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "UI/MessageShower.h"
#include "core/Debug.h"

void SimplePhrase::SayPhrase() {
    _gameFactory = Infrastructure::Services::ServiceLocator::Container().Require<Infrastructure::Factory::IGameFactory>(
        "SimplePhrase on '" + Path() + "'");
    Engine::Ref<Engine::GameObject> player = _gameFactory ? _gameFactory->Player() : Engine::Ref<Engine::GameObject>();
    _messageShower = player ? player->GetComponentInChildren<UI::MessageShower>(true) : nullptr;
    // One test covers a missing factory, player or shower, since each earlier gap leads to null
    // here. The remark is then logged and dropped.
    if (!_messageShower) {
        Engine::Debug::LogError(Path() + ": SimplePhrase found no MessageShower on the player; the remark '" +
                                _message.MessageKey + "' is not said");
        return;
    }
    _messageShower->PlayAudioMessage(_message);
}
