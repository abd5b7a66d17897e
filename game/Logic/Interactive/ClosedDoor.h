#pragma once

#include "Logic/Interactive/Door.h"
#include "core/SceneEvent.h"

namespace Infrastructure::Services {
class PlayerInventory;
}

namespace StaticData {
class ItemData;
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
    StaticData::ItemData* _key = nullptr;
    // The spoken and subtitled "locked" message joins OnClosed here once the player's message display exists.
    Infrastructure::Services::PlayerInventory* _playerInventory = nullptr;
    bool _isClosed = true;
    Engine::AudioClip* _closedClip = nullptr;
};

} // namespace Logic::Interactive
