#pragma once

namespace Infrastructure::Data {
class PlayerProgress;
}

namespace Infrastructure::Services {

/// A participant in saving: writes its share into the current record on a save, and takes it back right after
/// its scene has loaded (the moment level components also find the player and their services).
class ISavedProgress {
public:
    virtual ~ISavedProgress() = default;
    virtual void SaveProgress(Data::PlayerProgress& progress) = 0;
    virtual void LoadProgress(Data::PlayerProgress& progress) = 0;
};

} // namespace Infrastructure::Services
