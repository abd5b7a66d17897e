#pragma once

#include "Infrastructure/Data/Vector3Data.h"

#include <optional>
#include <string>
#include <utility>

namespace Infrastructure::Data {

/// The player's last saved position in one level.
struct WorldData {
    std::string LevelName;
    /// None when the record holds no position for the level: the player then starts at the level's start point.
    std::optional<Vector3Data> Position;

    WorldData() = default;
    WorldData(std::string levelName, Vector3Data position) : LevelName(std::move(levelName)), Position(position) {}

    /// The stored fields in their stored order: the one list that both writing and reading the record walk.
    template <typename Self, typename Visitor> static void VisitFields(Self& self, Visitor& visit) {
        visit("LevelName", self.LevelName);
        visit("Position", self.Position);
    }
};

} // namespace Infrastructure::Data
