#pragma once

#include "Infrastructure/Data/GameProgress.h"
#include "Infrastructure/Data/SettingsProgress.h"

namespace Infrastructure::Data {

/// The whole save record: the current game and the settings, both always present.
class PlayerProgress {
public:
    Data::GameProgress GameProgress;
    Data::SettingsProgress SettingsProgress;

    PlayerProgress();
};

} // namespace Infrastructure::Data
