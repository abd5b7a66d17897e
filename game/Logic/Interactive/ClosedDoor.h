#pragma once

#include "Dialogue/AudioMessage.h"
#include "Logic/Interactive/Door.h"
#include "core/Event.h"
#include "core/Ref.h"
#include "core/SceneEvent.h"

namespace Infrastructure::Services {
class PlayerInventory;
}

namespace StaticData {
class ItemData;
}

namespace UI {
class MessageShower;
}

namespace Logic::Interactive {

/// A locked door: it stays shut until it is used while its key is carried. That use spends the key and unlocks
/// it; the next one opens it. A key recorded as used in the save record starts the door unlocked.
class ClosedDoor : public Door {
public:
    /// Tried while locked, without the key.
    Engine::SceneEvent<> OnClosed;
    /// The key has unlocked it.
    Engine::SceneEvent<> OnOpen;

    Engine::AudioClip* ClosedClip() const { return _closedClip; }
    bool IsClosed() const { return _isClosed; }

    void Start() override;
    void UseDoor() override;

    void SaveProgress(Infrastructure::Data::PlayerProgress& progress) override;
    void LoadProgress(Infrastructure::Data::PlayerProgress& progress) override;

    static void Describe(Engine::TypeBuilder<ClosedDoor>& type);

private:
    /// The player's message shower, and the closed message on OnClosed.
    void FindMessageShower();

    StaticData::ItemData* _key = nullptr;
    /// Said and shown each time the door is tried while locked.
    AudioMessage _closedMessage;
    Infrastructure::Services::PlayerInventory* _playerInventory = nullptr;
    Engine::Ref<UI::MessageShower> _messageShower;
    /// The message joins OnClosed once, however often the level hands the door the record (a restart does again).
    Engine::ListenerToken _closedListener = 0;
    bool _isClosed = true;
    Engine::AudioClip* _closedClip = nullptr;
};

} // namespace Logic::Interactive
