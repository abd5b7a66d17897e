/*
 * Keeps resource names in one place; each text must match its resource exactly.
 */
#pragma once

class ResourcesConstants {
public:
    static constexpr const char* PLAYER_MOBILE = "PlayerFPC";
    static constexpr const char* MENU = "MainMenu";
    static constexpr const char* MUSIC = "Music";
    static constexpr const char* LOADINGCURTAINPATH = "Curtain";
};
