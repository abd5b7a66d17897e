#pragma once

#include "Dialogue/AudioMessage.h"
#include "Infrastructure/Services/ISavedProgress.h"
#include "core/Behaviour.h"
#include "core/Ref.h"
#include "core/SceneEvent.h"
#include "data/TypeRegistry.h"

namespace Infrastructure::Factory {
class IGameFactory;
}

namespace Infrastructure::Services {
class PlayerInventory;
}

namespace StaticData {
class ItemData;
}

namespace UI {
class MessageShower;
}

/// A level's check for one item in the player's inventory: found, it is used up (unless `KeepItem`), its message is
/// said and OnFinded raised; missing, the other message is said and OnNotFinded raised. Once found (or saved as
/// used) every later check succeeds again.
///
/// A kept item stays in the inventory (a torch that is shown, not handed over). It is never recorded as used, so
/// OnLoaded does not fire for it; a level that must remember the find saves that some other way.
class FindInventoryEvent : public Engine::MonoBehaviour, public Infrastructure::Services::ISavedProgress {
public:
    Engine::SceneEvent<> OnFinded;
    Engine::SceneEvent<> OnNotFinded;
    /// Raised at the level's load when the record shows the item already used.
    Engine::SceneEvent<> OnLoaded;
    AudioMessage FindedMessage;
    AudioMessage NotFindedMessage;
    StaticData::ItemData* FindedItem = nullptr;
    /// The player keeps the item when it is found, instead of using it up.
    bool KeepItem = false;

    /// Whether the item still has to be found.
    bool NeedFind() const { return _needFind; }

    void FindItem();

    void SaveProgress(Infrastructure::Data::PlayerProgress& progress) override;
    void LoadProgress(Infrastructure::Data::PlayerProgress& progress) override;

    static void Describe(Engine::TypeBuilder<FindInventoryEvent>& type);

private:
    void Say(const AudioMessage& message);

    Infrastructure::Services::PlayerInventory* _playerInventory = nullptr;
    Infrastructure::Factory::IGameFactory* _gameFactory = nullptr;
    Engine::Ref<UI::MessageShower> _messageShover;
    bool _needFind = true;
};
