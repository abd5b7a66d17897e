/*
 * Answers a level's check for one item by asking the inventory, then speaking a message and
 * raising the matching scene event. LoadProgress has to run before FindItem, since it fetches the
 * inventory and the player's message shower. Both share _needFind, which starts true and is only
 * ever cleared, either by a successful check or by a record that lists the item as used.
 */
#include "LevelEvents/FindInventoryEvent.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/PlayerInventory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "StaticData/ItemData.h"
#include "UI/MessageShower.h"
#include "core/Debug.h"

using Infrastructure::Services::ServiceLocator;

void FindInventoryEvent::FindItem() {
    if (!_playerInventory) {
        Engine::Debug::LogError(Path() + ": FindInventoryEvent.FindItem before the level handed out the record");
        return;
    }
    // Once _needFind is false the inventory's answer no longer matters, so a used-up item still
    // counts as found.
    if (_playerInventory->CheckPresenceItem(FindedItem) || !_needFind) {
        if (!KeepItem)
            _playerInventory->UseItem(FindedItem);
        Say(FindedMessage);
        // Cleared before the event goes out, so a listener that reads NeedFind or calls FindItem
        // again already sees the item as found.
        _needFind = false;
        OnFinded.Invoke();
        return;
    }
    Say(NotFindedMessage);
    OnNotFinded.Invoke();
}

void FindInventoryEvent::Say(const AudioMessage& message) {
    if (message.Clip && _messageShover)
        _messageShover->PlayAudioMessage(message);
}

void FindInventoryEvent::SaveProgress(Infrastructure::Data::PlayerProgress&) {}

void FindInventoryEvent::LoadProgress(Infrastructure::Data::PlayerProgress& progress) {
    // Looked up only while the inventory is unset, so a repeated load keeps the earlier
    // references.
    if (!_playerInventory) {
        ServiceLocator& services = ServiceLocator::Container();
        const std::string who = "FindInventoryEvent on '" + Path() + "'";
        _playerInventory = services.Require<Infrastructure::Services::PlayerInventory>(who);
        _gameFactory = services.Require<Infrastructure::Factory::IGameFactory>(who);
        Engine::Ref<Engine::GameObject> player = _gameFactory ? _gameFactory->Player() : nullptr;
        _messageShover = player ? player->GetComponentInChildren<UI::MessageShower>(true) : nullptr;
    }
    if (!FindedItem)
        return;
    for (const Infrastructure::Data::ItemProgress& entry : progress.GameProgress.SavedItems) {
        // An entry with the same Id but another status does not count, and _needFind keeps its
        // value.
        if (entry.Id == FindedItem->Id && entry.ItemStatus == Infrastructure::Data::ItemStatus::Used) {
            _needFind = false;
            OnLoaded.Invoke();
            return;
        }
    }
}

void FindInventoryEvent::Describe(Engine::TypeBuilder<FindInventoryEvent>& type) {
    type.Base<Engine::Behaviour>()
        .Field("OnFinded", &FindInventoryEvent::OnFinded)
        .Field("OnNotFinded", &FindInventoryEvent::OnNotFinded)
        .Field("OnLoaded", &FindInventoryEvent::OnLoaded)
        .Field("FindedMessage", &FindInventoryEvent::FindedMessage)
        .Field("NotFindedMessage", &FindInventoryEvent::NotFindedMessage)
        .Field("FindedItem", &FindInventoryEvent::FindedItem)
        .Field("KeepItem", &FindInventoryEvent::KeepItem)
        .Method("FindItem", &FindInventoryEvent::FindItem);
}
