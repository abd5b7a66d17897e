#pragma once

class LevelConstants {
public:
    /// Tag of the object marking a level's start position and rotation for the player.
    static constexpr const char* PLAYERINITIAL = "InitialPoint";
};
