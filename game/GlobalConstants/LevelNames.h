/*
 * Keeps the level names in one place, so callers share one spelling.
 */
#pragma once

class LevelNames {
public:
    static constexpr const char* INITIALLEVEL = "Initial";
    static constexpr const char* MENULEVEL = "Menu";
    static constexpr const char* FIRSTLEVEL = "Level1";
};
