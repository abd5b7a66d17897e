#pragma once

#include "Infrastructure/Data/PlayerProgress.h"

#include <optional>
#include <string>

namespace Infrastructure::Services {
class ISaveLoadService;
}

namespace Infrastructure::GameStates {

/// The save record as it stood when a level load began, in memory and in the preference store. A new game resets and
/// stores the record while its first level is still loading; when that level cannot be loaded, putting the snapshot
/// back leaves the player's save as it was before the menu was left.
class RecordSnapshot {
public:
    void Take(Services::ISaveLoadService& saveLoadService);
    /// Puts both back; nothing when no snapshot was taken. A store that held no record is left without one.
    void Restore(Services::ISaveLoadService& saveLoadService) const;
    bool taken() const { return _taken; }

private:
    bool _taken = false;
    std::optional<Data::PlayerProgress> _inMemory;
    std::optional<std::string> _stored;
};

} // namespace Infrastructure::GameStates
