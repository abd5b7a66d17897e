/*
 * Puts a key check in front of the ordinary door swing. A use reaches UseDoor through the listener
 * that Door::Start adds, and either swings the door, spends the key or reports that it is locked.
 * LoadProgress supplies the inventory and message shower this relies on and restores the unlocked
 * state from the key's saved entry.
 */
#include "Logic/Interactive/ClosedDoor.h"

#include "Infrastructure/Data/PlayerProgress.h"
#include "Infrastructure/Factory/IGameFactory.h"
#include "Infrastructure/Services/PlayerInventory.h"
#include "Infrastructure/Services/ServiceLocator.h"
#include "StaticData/DoorData.h"
#include "StaticData/ItemData.h"
#include "UI/MessageShower.h"
#include "core/Debug.h"
#include "data/Trace.h"

#include <algorithm>

namespace Logic::Interactive {

void ClosedDoor::Start() {
    // The base call adds the OnSelect listener; UseDoor is virtual, so that listener runs the
    // override below.
    Door::Start();
    if (_doorData)
        _closedClip = _doorData->ClosedClip;
    if (!_key)
        Engine::Debug::LogError(Path() + ": ClosedDoor has no _key; it can never be unlocked.");
}

void ClosedDoor::UseDoor() {
    if (!_isClosed) {
        Door::UseDoor();
        return;
    }
    if (_playerInventory && _playerInventory->CheckPresenceItem(_key)) {
        _playerInventory->UseItem(_key);
        _isClosed = false;
        Engine::Trace::Write("lock_opened", {{"door", gameObject().name()}});
        OnOpen.Invoke();
        // The unlocking use ends here without a swing; with _isClosed now false, the next use goes
        // to Door::UseDoor.
        return;
    }
    PlayOnce(_closedClip);
    OnClosed.Invoke();
}

// The lock has no entry of its own: LoadProgress works it out from the key's status.
void ClosedDoor::SaveProgress(Infrastructure::Data::PlayerProgress&) {}

void ClosedDoor::LoadProgress(Infrastructure::Data::PlayerProgress& progress) {
    BaseInteractive::LoadProgress(progress);
    _playerInventory =
        Infrastructure::Services::ServiceLocator::Container().Require<Infrastructure::Services::PlayerInventory>(
            "ClosedDoor on '" + Path() + "'");
    // Done before the key check, so a door without a key still gets its closed message.
    FindMessageShower();
    if (!_key)
        return;
    const auto& saved = progress.GameProgress.SavedItems;
    const bool keyUsed =
        std::any_of(saved.begin(), saved.end(), [this](const Infrastructure::Data::ItemProgress& entry) {
            // Both parts matter: a key that is recorded with another status, such as one still
            // carried, leaves the door locked.
            return entry.Id == _key->Id && entry.ItemStatus == Infrastructure::Data::ItemStatus::Used;
        });
    if (keyUsed)
        _isClosed = false;
}

void ClosedDoor::FindMessageShower() {
    auto* factory =
        Infrastructure::Services::ServiceLocator::Container().Require<Infrastructure::Factory::IGameFactory>(
            "ClosedDoor on '" + Path() + "'");
    Engine::Ref<Engine::GameObject> player = factory ? factory->Player() : Engine::Ref<Engine::GameObject>();
    _messageShower = player ? player->GetComponentInChildren<UI::MessageShower>(true) : nullptr;
    if (_closedListener)
        return;
    // The listener reads _messageShower when it runs, so a later load can replace the shower
    // without adding a second listener.
    _closedListener = OnClosed.AddListener([this] {
        if (_messageShower)
            _messageShower->PlayAudioMessage(_closedMessage);
    });
}

void ClosedDoor::Describe(Engine::TypeBuilder<ClosedDoor>& type) {
    type.Base<Door>()
        .Field("OnClosed", &ClosedDoor::OnClosed)
        .Field("OnOpen", &ClosedDoor::OnOpen)
        .Field("_key", &ClosedDoor::_key)
        .Field("_closedMessage", &ClosedDoor::_closedMessage);
}

} // namespace Logic::Interactive
