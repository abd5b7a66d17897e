#pragma once

#include "Infrastructure/Data/Vector3Data.h"

#include <string>
#include <utility>

namespace Infrastructure::Data {

/// The player's last saved position in one level.
struct WorldData {
    std::string LevelName;
    Vector3Data Position;

    WorldData() = default;
    WorldData(std::string levelName, Vector3Data position) : LevelName(std::move(levelName)), Position(position) {}
};

} // namespace Infrastructure::Data
