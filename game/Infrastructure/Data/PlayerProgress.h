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

    /// The stored fields in their stored order: the one list that both writing and reading the record walk.
    template <typename Self, typename Visitor> static void VisitFields(Self& self, Visitor& visit) {
        visit("GameProgress", self.GameProgress);
        visit("SettingsProgress", self.SettingsProgress);
    }
};

} // namespace Infrastructure::Data
