#include "scenario/GameProcess.h"
#include "scenario/PictureFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

// Without a display server the game says so in one line, plays its demo off screen and leaves pictures of it.
TEST(OffscreenDemo, WithoutADisplayTheDemoPlaysAndLeavesScreenshots) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
    GameProcess game;
    ASSERT_EQ(game.Run({"--data-dir", game.folder().string()}), 0) << game.errors();
    int mentions = 0;
    for (const std::string& line : GameProcess::SplitLines(game.output()))
        mentions += line.starts_with("No display found") ? 1 : 0;
    EXPECT_EQ(mentions, 1) << game.output();
    for (const char* picture : {"demo-menu.png", "demo-level.png", "demo-level-later.png"})
        EXPECT_TRUE(IsPng(game.folder() / picture)) << picture;
}
